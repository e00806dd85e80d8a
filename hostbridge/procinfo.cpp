// Process information, from the process listing, the user and group databases and the process's own ids.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "base/text.h"
#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"
#include "hostbridge/listing.h"
#include "hostbridge/process_table.h"

namespace {

using hostbridge::Argument;
using hostbridge::Output;
using hostbridge::process_table;
using hostlayer::Command;

constexpr SLONG not_listed = 32;

// Where the process iterator stands; none while no iteration is in progress.
std::optional<size_t> cursor;

// Lists the processes, for a caller whose status is 1. False when the status is not, or no longer, 1.
bool refill(SLONG& status, pid_t wanted) {
  if (const int error = process_table().refill(wanted); error != 0) status = error;
  return status == 1;
}

// The owner's primary group. The listing cuts a long user name short, so where the name has no entry the
// owner is taken from the process itself.
std::optional<gid_t> group_of_owner(const PROCESSDATA& record) {
  const passwd* user = ::getpwnam(record.login);
  struct stat process;
  if (user == nullptr && ::stat(("/proc/" + std::to_string(record.pid)).c_str(), &process) == 0)
    user = ::getpwuid(process.st_uid);
  if (user == nullptr) return std::nullopt;
  return user->pw_gid;
}

// The steps of every lookup: the listing, the caller's pid for 0, the search. Null when the caller is
// answered already.
const PROCESSDATA* look_up(SLONG& pid, SLONG& status) {
  if (!refill(status, pid == 0 ? ::getpid() : pid)) return nullptr;
  if (pid == 0) pid = ::getpid();
  const PROCESSDATA* record = process_table().find(pid);
  if (record == nullptr) status = not_listed;
  return record;
}

// Runs a lookup that answers in `response`, which stays empty unless `answer` fills it. Only a want of
// memory could throw.
template <typename Answer>
void answer_in(SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code, Answer answer) noexcept {
  Argument process(pid), status(return_code);
  Output output(response);
  output.clear();
  try {
    if (const PROCESSDATA* record = look_up(process.value, status.value))
      answer(*record, output, status.value);
  } catch (...) {
    status.value = ENOMEM;
  }
}

// A lookup whose answer is one text field of the record.
template <size_t width>
void answer_field(SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code,
                  char (PROCESSDATA::*field)[width]) {
  answer_in(pid, response, return_code,
            [field](const PROCESSDATA& record, Output& output, SLONG&) { output.put(record.*field); });
}

// 0 for a detached job, 1 for a session that came in over the network, 3 for a local one, and -1 when the
// processes on the terminal cannot be listed. The terminal's name is matched as a part of theirs.
SLONG type_of_terminal(const char* tty) {
  if (std::strcmp(tty, "?") == 0) return 0;
  const auto listing = hostbridge::output_of(Command("ps -e | cut -c 1-2000 | grep").word(tty));
  if (!listing) return -1;
  // PID TTY TIME CMD
  for (const std::string& line : hostlayer::split_lines(*listing)) {
    const auto fields = hostlayer::split_words(line);
    if (fields.size() < 4) break;
    if (fields[3].starts_with("rlogin") || fields[3].starts_with("telnet")) return 1;
  }
  return 3;
}

// The parent in the full listing, which has every process: UID PID PPID ...
std::optional<SLONG> listed_parent(SLONG pid, SLONG& status) {
  const auto listing =
      hostbridge::output_of(Command("ps -ef | cut -c 1-2000 | grep -E").word(std::to_string(pid)));
  if (!listing) {
    status = errno;
    return std::nullopt;
  }
  for (const std::string& line : hostlayer::split_lines(*listing)) {
    const auto fields = hostlayer::split_words(line);
    if (fields.size() >= 3 && fields[1] == std::to_string(pid) && hostlayer::is_digits(fields[2]) &&
        fields[2].size() <= 10)
      return static_cast<SLONG>(std::stol(fields[2]));
  }
  status = -1;
  return std::nullopt;
}

}  // namespace

extern "C" {

void create_pid_list(SLONG* return_code) {
  if (const int error = process_table().refill(0); error != 0) hostbridge::set(return_code, error);
}

void tgetusername(int, STR_DESCRIPTOR* response, SLONG* return_code) {
  SLONG own = 0;
  answer_field(&own, response, return_code, &PROCESSDATA::login);
}

void geterminal(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_field(pid, response, return_code, &PROCESSDATA::tty);
}

void getimage(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_field(pid, response, return_code, &PROCESSDATA::job_name);
}

// The process name is the path of the executable.
void getprcnam(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_field(pid, response, return_code, &PROCESSDATA::job_name);
}

void getlogintime(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_field(pid, response, return_code, &PROCESSDATA::login_time);
}

void getcputime(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_field(pid, response, return_code, &PROCESSDATA::cpu_time);
}

// An owner or a group without an entry in its database is as good as a process that is not listed.
void getmember(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  answer_in(pid, response, return_code, [](const PROCESSDATA& record, Output& output, SLONG& status) {
    const auto gid = group_of_owner(record);
    const group* found = gid ? ::getgrgid(*gid) : nullptr;
    if (found == nullptr || !output.put(found->gr_name)) status = not_listed;
  });
}

void getgroup(int, SLONG* pid, SLONG* return_code) {
  answer_in(pid, nullptr, return_code, [](const PROCESSDATA& record, Output&, SLONG& status) {
    const auto gid = group_of_owner(record);
    status = gid ? static_cast<SLONG>(*gid) : not_listed;
  });
}

void getprocid(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  Argument status(return_code);
  Output output(response);
  output.clear();
  try {
    if (cursor) {
      ++*cursor;
    } else {
      if (!refill(status.value, 0)) return;
      cursor = 0;
    }
    const auto records = process_table().records();
    if (*cursor < records.size() && records[*cursor].pid != 0) {
      hostbridge::set(pid, records[*cursor].pid);
      return;
    }
    output.put("EOL");
    cursor.reset();
  } catch (...) {
    status.value = ENOMEM;
  }
}

void getparentpid(int, SLONG* pid, SLONG* ppid, SLONG* return_code) {
  Argument process(pid), status(return_code);
  status.value = 0;
  if (process.value <= 0) process.value = ::getpid();
  if (process.value == ::getpid()) return hostbridge::set(ppid, ::getppid());
  try {
    if (const auto parent = listed_parent(process.value, status.value)) hostbridge::set(ppid, *parent);
  } catch (...) {
    status.value = ENOMEM;
  }
}

void getjobtype(int, SLONG* pid, SLONG* return_code) {
  Argument process(pid);
  if (process.value == 0) process.value = ::getpid();
  const PROCESSDATA* record = process_table().find(process.value);
  if (record == nullptr) return;
  char tty[sizeof record->tty];
  std::memcpy(tty, record->tty, sizeof tty);
  job_type(process.value, tty, return_code);
}

SLONG job_type(SLONG, char* tty, SLONG* return_code) {
  SLONG type = -1;
  try {
    type = type_of_terminal(tty);
  } catch (...) {
  }
  if (return_code != nullptr) hostbridge::set(return_code, type);
  return type;
}

// "ZORPRIV" and "DETACH" belong to the group kav, every other privilege to the group sys.
void permissions(int, char* permission, SLONG* return_code) {
  const bool kav = permission != nullptr &&
                   (std::strcmp(permission, "ZORPRIV") == 0 || std::strcmp(permission, "DETACH") == 0);
  const char* granting = kav ? "kav" : "sys";
  const auto is_granting = [granting](gid_t gid) {
    const group* found = ::getgrgid(gid);
    return found != nullptr && std::strcmp(found->gr_name, granting) == 0;
  };
  hostbridge::set(return_code, is_granting(::getgid()) || is_granting(::getegid()) ? 1 : 0);
}

// Empty when the effective user has no entry.
void getusername(int, char* response, SLONG*) {
  const passwd* user = ::getpwuid(::geteuid());
  const char* name = user != nullptr ? user->pw_name : "";
  const size_t length = ::strnlen(name, hostbridge::output_room - 1);
  std::memcpy(response, name, length);
  response[length] = '\0';
}

// Empty when the session has no login name.
void ttgetusername(int, STR_DESCRIPTOR* response, SLONG*) {
  const char* name = ::getlogin();
  Output(response).put(name != nullptr ? name : "");
}

}  // extern "C"
