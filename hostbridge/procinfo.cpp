// Process information, from the process listing, the user and group databases and the process's own ids.

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "base/text.h"
#include "hostbridge/descriptor.h"
#include "hostbridge/hostbridge.h"
#include "hostbridge/listing.h"
#include "hostbridge/process_table.h"

namespace {

using hostbridge::process_table;
using hostbridge::ProcessTable;
using hostlayer::Command;

constexpr SLONG not_listed = 32;

// Where the process iterator stands; none while no iteration is in progress.
std::optional<size_t> cursor;

void own_pid_for_zero(SLONG* pid) {
  if (*pid == 0) *pid = ::getpid();
}

// Lists the processes, for a caller whose status is 1. False when the status is not, or no longer, 1.
bool refill(SLONG* return_code, pid_t wanted) {
  if (const int error = process_table().refill(wanted); error != 0) *return_code = error;
  return *return_code == 1;
}

std::optional<gid_t> group_of_user(const char* login) {
  const passwd* user = ::getpwnam(login);
  if (user == nullptr) return std::nullopt;
  return user->pw_gid;
}

// The steps of every lookup: the listing, the pid, the search. Null when the caller is answered already.
const PROCESSDATA* look_up(SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  hostbridge::clear(response);
  const pid_t wanted = *pid == 0 ? ::getpid() : *pid;
  if (!refill(return_code, wanted)) return nullptr;
  own_pid_for_zero(pid);
  const PROCESSDATA* record = process_table().find(*pid);
  if (record == nullptr) *return_code = not_listed;
  return record;
}

// A lookup whose answer is one text field of the record.
template <size_t width>
void answer_field(SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code,
                  char (PROCESSDATA::*field)[width]) {
  try {
    if (const PROCESSDATA* record = look_up(pid, response, return_code))
      hostbridge::put(response, record->*field);
  } catch (...) {
    *return_code = ENOMEM;
  }
}

}  // namespace

extern "C" {

void create_pid_list(SLONG* return_code) {
  if (const int error = process_table().refill(0); error != 0) *return_code = error;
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
  try {
    const PROCESSDATA* record = look_up(pid, response, return_code);
    if (record == nullptr) return;
    const auto gid = group_of_user(record->login);
    const group* found = gid ? ::getgrgid(*gid) : nullptr;
    if (found == nullptr || !hostbridge::put(response, found->gr_name)) *return_code = not_listed;
  } catch (...) {
    *return_code = ENOMEM;
  }
}

void getgroup(int, SLONG* pid, SLONG* return_code) {
  try {
    STR_DESCRIPTOR none{0, nullptr};
    const PROCESSDATA* record = look_up(pid, &none, return_code);
    if (record == nullptr) return;
    const auto gid = group_of_user(record->login);
    *return_code = gid ? static_cast<SLONG>(*gid) : not_listed;
  } catch (...) {
    *return_code = ENOMEM;
  }
}

void getprocid(int, SLONG* pid, STR_DESCRIPTOR* response, SLONG* return_code) {
  hostbridge::clear(response);
  try {
    if (cursor) {
      ++*cursor;
    } else {
      if (!refill(return_code, 0)) return;
      cursor = 0;
    }
    const auto records = process_table().records();
    if (*cursor < records.size() && records[*cursor].pid != 0) {
      *pid = records[*cursor].pid;
      return;
    }
    hostbridge::put(response, "EOL");
    cursor.reset();
  } catch (...) {
    *return_code = ENOMEM;
  }
}

void getparentpid(int, SLONG* pid, SLONG* ppid, SLONG* return_code) {
  *return_code = 0;
  if (*pid <= 0) *pid = ::getpid();
  if (*pid == ::getpid()) {
    *ppid = ::getppid();
    return;
  }
  try {
    const auto listing =
        hostbridge::output_of(Command("ps -ef | cut -c 1-2000 | grep -E").word(std::to_string(*pid)));
    if (!listing) {
      *return_code = errno;
      return;
    }
    // UID PID PPID ...
    for (const std::string& line : hostlayer::split_lines(*listing)) {
      const auto fields = hostlayer::split_words(line);
      if (fields.size() >= 3 && fields[1] == std::to_string(*pid) && hostlayer::is_digits(fields[2])) {
        *ppid = static_cast<SLONG>(std::stol(fields[2]));
        return;
      }
    }
    *return_code = -1;
  } catch (...) {
    *return_code = ENOMEM;
  }
}

void getjobtype(int, SLONG* pid, SLONG* return_code) {
  own_pid_for_zero(pid);
  const PROCESSDATA* record = process_table().find(*pid);
  if (record == nullptr) return;
  char tty[sizeof record->tty];
  std::memcpy(tty, record->tty, sizeof tty);
  job_type(*pid, tty, return_code);
}

// 0 for a detached job, 1 for a session that came in over the network, 3 for a local one, and -1 when the
// processes on the terminal cannot be listed. The terminal's name is matched as a part of theirs.
SLONG job_type(SLONG, char* tty, SLONG* return_code) {
  SLONG type = 3;
  try {
    if (std::strcmp(tty, "?") == 0) {
      type = 0;
    } else if (const auto listing =
                   hostbridge::output_of(Command("ps -e | cut -c 1-2000 | grep").word(tty))) {
      // PID TTY TIME CMD
      for (const std::string& line : hostlayer::split_lines(*listing)) {
        const auto fields = hostlayer::split_words(line);
        if (fields.size() < 4) break;
        if (fields[3].starts_with("rlogin") || fields[3].starts_with("telnet")) {
          type = 1;
          break;
        }
      }
    } else {
      type = -1;
    }
  } catch (...) {
    type = -1;
  }
  if (return_code != nullptr) *return_code = type;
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
  *return_code = is_granting(::getgid()) || is_granting(::getegid()) ? 1 : 0;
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
  if (name == nullptr || !hostbridge::put(response, name)) hostbridge::clear(response);
}

}  // extern "C"
