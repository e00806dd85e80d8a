/* The external-call library hostbridge: what the application's M code reaches as &hostbridge.name.
 *
 * Every function that M calls returns nothing, takes first the number of arguments (which none reads),
 * then one parameter for each M argument in the order of the call, and last its status. A function writes
 * an output string into the runtime's buffer and sets its length; the call table must give the buffer the
 * room named with the function. Nothing that a function allocates outlives the call. */
#ifndef HOSTBRIDGE_H
#define HOSTBRIDGE_H

#include "kavtype.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One process of the process table. The texts are zero-terminated and cut to their width less one. A pid of
 * 0 marks a free record. */
typedef struct {
  char login[24];      /* the owner's user name */
  char login_time[24]; /* when the process started */
  char job_name[80];   /* the path of its executable */
  char cpu_time[24];   /* the processor time that it has used */
  char tty[12];        /* its controlling terminal; "?" when it has none */
  SLONG pid;
  SLONG ppid;
} PROCESSDATA;

/* Process information (procinfo). A pid of 0 stands for the calling process, and becomes its pid. The
 * lookups read a fresh listing of the installation's M processes into a table of 32, and want a status of 1
 * on entry: it stays 1 when the process is found and becomes 32 when it is not, or the system's error
 * number when the listing cannot be made. */
void getgroup(int count, SLONG* pid, SLONG* return_code);        /* the owner's group id, in the status */
void getusername(int count, char* response, SLONG* return_code); /* the effective user */
void ttgetusername(int count, STR_DESCRIPTOR* response, SLONG* return_code); /* the session's login */
void tgetusername(int count, STR_DESCRIPTOR* response, SLONG* return_code);  /* the caller's owner */
void geterminal(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
void getimage(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
void getprcnam(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
void getlogintime(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
void getcputime(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
void getmember(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code); /* owner's group */
/* One pid of the table per call, then "EOL" in `response`; the call after that lists the processes anew. */
void getprocid(int count, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code);
/* Any process: status 0 when found, -1 when not. */
void getparentpid(int count, SLONG* pid, SLONG* ppid, SLONG* return_code);
/* From the table as it stands: 0 detached, 1 over the network, 3 local, -1 no listing; else unchanged. */
void getjobtype(int count, SLONG* pid, SLONG* return_code);
/* 1 when the process's real or effective group grants the privilege, else 0. */
void permissions(int count, char* permission, SLONG* return_code);

void create_pid_list(SLONG* return_code);
SLONG job_type(SLONG pid, char* tty, SLONG* return_code);

/* Text conversions. The status is 1 when done; 0 (-1 for topacked) when refused, with an empty output.
 * Room: dec2hex twice the input, topacked BufSize bytes, the others the input's length. */
void dec2hex(int count, STR_DESCRIPTOR* str_d, STR_DESCRIPTOR* str_d2, SLONG* rc);
void hex2dec(int count, STR_DESCRIPTOR* str_d, STR_DESCRIPTOR* str_d2, SLONG* rc);
void topacked(int count, STR_DESCRIPTOR* inText, STR_DESCRIPTOR* Packed, int BufSize, int* rc);
void toebcdic(int count, STR_DESCRIPTOR* str_d, STR_DESCRIPTOR* str_d2, SLONG* rc);
void trimbars(int count, STR_DESCRIPTOR* src, STR_DESCRIPTOR* dst, SLONG* rc); /* status not set */

char gethexvalue(int i);
int getdecvalue(char c); /* -1 for a character that is not "0" to "9" or "A" to "F" */
extern const unsigned char asc_ebc_table[256];

/* The MD5 digest of `msg` in lower-case hexadecimal, and a zero byte (room: 33 bytes). `outlen` becomes 32
 * and the status 32; an `outlen` of 0 refuses the call with status 33. `opt` is not read. */
void LumarisENC(int count, STR_DESCRIPTOR* msg, STR_DESCRIPTOR* digest, SLONG* outlen, STR_DESCRIPTOR* opt,
                SLONG* rc);

/* Where the session's user is connected from: the remote host of the terminal's login record, else the
 * terminal's path (status 1); status 0 and nothing without a terminal. */
void peerhost(int count, STR_DESCRIPTOR* tty, SLONG* rc);
char* gethostSN(char* hostname); /* up to the first "."; a static text */
char* gethostIP(char* hostname); /* the first address in dotted form, a static text; null for none */

/* Supplied with the site's part of the library. */
const char* version(void);

#ifdef __cplusplus
}
#endif

#endif
