// Stand-in for %CHANCTL, the control channel of the message-transport managers. A manager runs when it has
// the process name ZOR<id>; it answers CLSTAT with its state, and takes START and STOP as understood.

#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

int control(m::Frame& m, const std::string& command, const std::string& manager) {
  const bool runs = m::is_true(m.call("VALIDNM^%HOSTOPS", "ZOR" + manager));
  if (command == "CLSTAT") {
    m.local("RM").set(runs ? "RUNNING" : "STOPPED");
    return 1;
  }
  if (command == "START" || command == "STOP") {
    m.local("RM").set(command + " sent to " + manager);
    return 1;
  }
  m.local("RM").set("Unknown command " + command);
  return 0;
}

}  // namespace

M_ENTRY("ZORCNTRL^%CHANCTL", control);

}  // namespace hostlayer::standins
