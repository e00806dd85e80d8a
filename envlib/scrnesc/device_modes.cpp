#include "envlib/scrnesc/device_modes.h"

#include <fmt/core.h>

#include "base/text.h"

namespace hostlayer::scrnesc {
namespace {

struct Device {
  std::string name;
  std::string state;  // As ZSHOW "D" shows it: "/dev/pts/0 OPEN TERMINAL NOPAST NOESCA ...".

  bool shows(std::string_view word) const { return contains(state + " ", fmt::format(" {} ", word)); }
};

Device current_device(m::Frame& m) {
  Device device{.name = m.special("$io"), .state = ""};
  m.scope([&] {
    m.hide({"devices"});
    const m::Ref devices = m.local("devices");
    m.zshow("D", devices);
    for (const auto& [number, line] : devices("D").children())
      if (std::string state = line.get(); state.starts_with(device.name + " "))
        device.state = std::move(state);
  });
  return device;
}

// Gives the device the parameter `set` for the block and `reset` after it, unless it is so already. The
// parameter is set under the cleanup's trap, so that a Ctrl-C that is acted on at once cannot keep it.
void with_parameter(m::Frame& m, const Device& device, bool already, const char* set, const char* reset,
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
  const Device device = current_device(m);
  with_parameter(m, device, device.shows("NOWRAP"), "nowrap", "wrap", block);
}

void with_escape_processing(m::Frame& m, const m::Frame::Block& block) {
  const Device device = current_device(m);
  const bool lacks_it = device.shows("TERMINAL") && device.shows("NOESCA");
  with_parameter(m, device, !lacks_it, "escape", "noescape", block);
}

}  // namespace hostlayer::scrnesc
