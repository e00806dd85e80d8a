// The front-end nodes and the message transport of the application's host operations. There are no
// front-end nodes here, so each request is written down, one line each, in $KAVU_SPOOL/frontend.log.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "hostbridge/hostbridge.h"

namespace {

constexpr xc_long_t done = 0;

// The request's name and its values, separated by tabs.
void note(const char* request, std::initializer_list<const char*> values, xc_long_t* status) {
  std::string line = request;
  for (const char* value : values) line += std::string("\t") + (value ? value : "");
  line += '\n';
  const char* spool = std::getenv("KAVU_SPOOL");
  const std::string log = std::string(spool ? spool : ".") + "/frontend.log";
  const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0660);
  bool written = file >= 0 && ::write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (file >= 0) ::close(file);
  // The runtime aligns no argument.
  const xc_long_t outcome = written ? done : 1;
  if (status) std::memcpy(status, &outcome, sizeof outcome);
}

}  // namespace

// Tables, global kills and four lists of routines for the front-end nodes.
extern "C" void clxfr(int, char* node, char* directory, char* tables, char* kills, char* m_routines,
                      char* c_routines, char* s_routines, char* p_routines, xc_long_t* status) {
  note("clxfr", {node, directory, tables, kills, m_routines, c_routines, s_routines, p_routines}, status);
}

// A file for one front-end node.
extern "C" void feptfile(int, char* node, char* front_end, char* name, char* file, xc_long_t* status) {
  note("feptfile", {node, front_end, name, file}, status);
}

// The routines of a list file for one front-end node, compiled there when `compile` is true.
extern "C" void rtnupdat(int, char* node, char* front_end, char* list, char* compile, xc_long_t* status) {
  note("rtnupdat", {node, front_end, list, compile}, status);
}

// The store-and-forward process of a front-end node.
extern "C" void stfstart(int, char* node, char* front_end, xc_long_t* status) {
  note("stfstart", {node, front_end}, status);
}
extern "C" void stfstop(int, char* node, char* front_end, xc_long_t* status) {
  note("stfstop", {node, front_end}, status);
}

// The begin and the end of the message transport's day.
extern "C" void zorbod(int, char* node, char* directory, char* date, xc_long_t* status) {
  note("zorbod", {node, directory, date}, status);
}
extern "C" void zoreod(int, char* node, char* directory, char* user, char* same_directory,
                       char* host_directory, xc_long_t* status) {
  note("zoreod", {node, directory, user, same_directory, host_directory}, status);
}
