// Stand-in for %ATTACH, the application's file opener.

#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

std::string open_file(m::Frame& m, const std::string& name, const std::string& mode, int timeout) {
  if (name.empty()) return "0|No file name";
  const std::string words = to_upper(mode);
  const char* access = contains(words, "READ")     ? "readonly"
                       : contains(words, "APPEND") ? "append"
                                                   : "newversion";
  // Without these, the runtime would split long lines silently.
  const m::DeviceParameters parameters{access, "stream", "nowrap", {"recordsize", m::max_string_length}};
  bool opened = false;
  const auto error = m.attempt([&] { opened = m.try_open(name, parameters, std::chrono::seconds(timeout)); });
  if (opened) return "1";
  const std::string reason = error ? trim(split(error->status(), ",").back()) : "Timed out";
  return fmt::format("0|Cannot open {}: {}", name, reason);
}

}  // namespace

M_ENTRY("FILE^%ATTACH", open_file);

}  // namespace hostlayer::standins
