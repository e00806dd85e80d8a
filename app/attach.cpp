#include "app/attach.h"

namespace hostlayer::app {

Attached attach_file(m::Frame& m, const std::string& file, const std::string& mode,
                     std::optional<int> timeout_seconds) {
  const std::string result = m.call("FILE^%ATTACH", file, mode, timeout_seconds);
  return {m::is_true(result), m::piece(result, "|", 2)};
}

bool attach_terminal(m::Frame& m, const std::string& terminal, const std::string& mode) {
  return m::is_true(m.call("TERM^%ATTACH", terminal, mode));
}

std::optional<std::string> fetch_line(m::Frame& m, const std::string& file) {
  return m.scope([&]() -> std::optional<std::string> {
    m.hide({"end"});
    std::string line = m.call("^%FETCHLN", file, m::by_reference("end"));
    if (m.local("end").is_true()) return std::nullopt;
    return line;
  });
}

}  // namespace hostlayer::app
