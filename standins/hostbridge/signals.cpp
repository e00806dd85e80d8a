// Signals for the application's host operations.

#include <signal.h>

#include <climits>

#include "hostbridge/hostbridge.h"

namespace {

// Only one process, and never a group: kill(2) takes 0 and the negative numbers for those.
void send(xc_long_t pid, xc_long_t number) {
  if (pid <= 0 || pid > INT_MAX || number < 0 || number >= NSIG) return;
  ::kill(static_cast<pid_t>(pid), static_cast<int>(number));
}

}  // namespace

// Sends the signal, SIGINT when none is given, to the process.
extern "C" void sendsig(int count, xc_long_t pid, xc_long_t number) {
  send(pid, count >= 2 ? number : SIGINT);
}

// Asks a server process to stop.
extern "C" void sendsvsig(int, xc_long_t pid) { send(pid, SIGTERM); }
