#include "hostops/hostops/operation.h"

#include "base/text.h"

namespace hostlayer::hostops {
namespace {

// The text that one shell word of the value is.
std::string shell_word(std::string_view value) { return trim_left(Command("").path(value).text()); }

}  // namespace

Command& add_rcp_location(Command& command, std::string_view location) {
  const size_t colon = location.find(':');
  if (colon == location.npos || colon == 0 || location.substr(0, colon).find('/') != location.npos)
    return command.path(location);
  const std::string_view node = location.substr(0, colon), path = location.substr(colon + 1);
  return command.path(fmt::format("{}:{}", node, path.empty() ? "" : shell_word(path)));
}

}  // namespace hostlayer::hostops
