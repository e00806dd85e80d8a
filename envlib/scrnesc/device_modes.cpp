#include "envlib/scrnesc/device_modes.h"

#include "envlib/device_state.h"

namespace hostlayer::scrnesc {
namespace {

DeviceState current_device(m::Frame& m) { return device_state(m, m.special("$io")); }

// Gives the device the parameter `set` for the block and `reset` after it, unless it is so already. The
// parameter is set under the cleanup's trap, so that a Ctrl-C that is acted on at once cannot keep it.
void with_parameter(m::Frame& m, const DeviceState& device, bool already, const char* set, const char* reset,
                    const m::Frame::Block& block) {
  if (already) return block();
  m.with_cleanup(
      [&] {
        m.use(device.name, {set});
        block();
      },
      [&] { m.use(device.name, {reset}); });
}

}  // namespace

void without_wrapping(m::Frame& m, const m::Frame::Block& block) {
  const DeviceState device = current_device(m);
  with_parameter(m, device, device.shows("NOWRAP"), "nowrap", "wrap", block);
}

void with_escape_processing(m::Frame& m, const m::Frame::Block& block) {
  const DeviceState device = current_device(m);
  const bool lacks_it = device.shows("TERMINAL") && device.shows("NOESCA");
  with_parameter(m, device, !lacks_it, "escape", "noescape", block);
}

}  // namespace hostlayer::scrnesc
