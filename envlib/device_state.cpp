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

std::optional<size_t> file_width(m::Frame& m, const std::string& device) {
  if (device == m.special("$principal")) return std::nullopt;
  const DeviceState state = device_state(m, device);
  std::string_view rest = state.line;
  if (!take_prefix(rest, device + " OPEN RMS ")) return std::nullopt;
  size_t width = 32767;
  for (const std::string& word : split_words(rest)) {
    std::string_view shown = word;
    if (word == "STREAM" || word == "NOWRAP") continue;
    if (!take_prefix(shown, "REC=") || !is_digits(shown) || shown.size() > 7) return std::nullopt;
    width = static_cast<size_t>(m::as_integer(shown));
  }
  return width;
}

void write_lines_at_once(m::Frame& m, std::string_view lines) {
  if (lines.empty()) return;
  lines.remove_suffix(1);
  m.write(lines, m::newline);
}

}  // namespace hostlayer
