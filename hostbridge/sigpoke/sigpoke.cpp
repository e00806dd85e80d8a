// sigpoke PID...: sends SIGUSR1, which the M runtime takes as a job interrupt, to each process.
//
// It is installed set-user-id, so that the signals go out with its owner's rights, and only for a group of
// operators, since SIGUSR1 ends a process that does not expect it. It uses nothing but the C library.

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

uid_t real_uid, eff_uid;
gid_t real_gid, eff_gid;

void init_privs() {
  real_uid = ::getuid();
  eff_uid = ::geteuid();
  real_gid = ::getgid();
  eff_gid = ::getegid();
}

void change_ids(gid_t real_group, gid_t effective_group, uid_t real_user, uid_t effective_user) {
  ::setregid(real_group, effective_group);
  if (::setreuid(real_user, effective_user) != 0)
    std::printf("ERROR: Unable to setreuid(%d,%d)\n", static_cast<int>(real_user),
                static_cast<int>(effective_user));
}

// The owner's rights, for the signals.
void set_privs() { change_ids(real_gid, eff_gid, real_uid, eff_uid); }

// Gives the owner's rights up for good.
void drop_privs() { change_ids(real_gid, real_gid, real_uid, real_uid); }

// Digits only, and a value from 1 to the largest process id.
bool is_pid(const char* text) {
  if (*text == '\0') return false;
  int64_t value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value > INT32_MAX) return false;
  }
  return value > 0;
}

}  // namespace

int main(int count, char** arguments) {
  const char* name = count > 0 ? arguments[0] : "sigpoke";
  if (count < 2) {
    std::printf("%s: nothing to do\n", name);
    return 0;
  }
  init_privs();
  set_privs();
  for (int i = 1; i < count; ++i) {
    if (is_pid(arguments[i]))
      ::kill(static_cast<pid_t>(std::atoll(arguments[i])), SIGUSR1);
    else
      std::printf("%s: invalid argument %s\n", name, arguments[i]);
  }
  drop_privs();
  return 0;
}
