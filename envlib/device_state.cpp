#include "envlib/device_state.h"

#include <fmt/core.h>

#include "base/text.h"

namespace hostlayer {

bool DeviceState::shows(std::string_view word) const {
  return contains(line + " ", fmt::format(" {} ", word));
}

DeviceState device_state(m::Frame& m, const std::string& device) {
  DeviceState state{.name = device, .line = ""};
  m.scope([&] {
    m.hide({"devices"});
    const m::Ref devices = m.local("devices");
    m.zshow("D", devices);
    for (const auto& [number, line] : devices("D").children())
      if (std::string text = line.get(); text.starts_with(device + " ")) state.line = std::move(text);
  });
  return state;
}

}  // namespace hostlayer
