// %CTLCKEY: whether Ctrl-C is enabled on the principal device.

#include "envlib/device_state.h"

namespace hostlayer::ctlckey {
namespace {

// "1|" and $ZTRAP, or "0" when the device list shows the principal device with Ctrl-C off, or not at all.
// The runtime lists a terminal whose Ctrl-C is off with NOCE or NOCENE.
std::string status(m::Frame& m) {
  const DeviceState principal = device_state(m, m.special("$principal"));
  if (principal.line.empty() || principal.shows("NOCE") || principal.shows("NOCENE")) return "0";
  return "1|" + m.special("$ztrap");
}

}  // namespace

M_ENTRY("^%CTLCKEY", status);

}  // namespace hostlayer::ctlckey
