#include "envlib/scrnesc/device_modes.h"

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

// Sets the device parameter `set` for the block, unless the mode is already so, and `reset` after it.
void with_parameter(m::Frame& m, bool already, const char* set, const char* reset,
                    const m::Frame::Block& block, const std::string& device) {
  if (already) return block();
  m.use(device, {set});
  m.with_cleanup(block, [&] { m.use(device, {reset}); });
}

}  // namespace

void without_wrapping(m::Frame& m, const m::Frame::Block& block) {
  const Device device = current_device(m);
  with_parameter(m, device.shows("NOWRAP"), "nowrap", "wrap", block, device.name);
}

void with_escape_processing(m::Frame& m, const m::Frame::Block& block) {
  const Device device = current_device(m);
  const bool lacks_it = device.shows("TERMINAL") && device.shows("NOESCA");
  with_parameter(m, !lacks_it, "escape", "noescape", block, device.name);
}

}  // namespace hostlayer::scrnesc
