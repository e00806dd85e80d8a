#include "hostbridge/listing.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/files.h"

namespace hostbridge {

std::optional<std::string> output_of(const hostlayer::Command& command) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.text().c_str(), "re"), ::pclose);
  if (!pipe) {
    if (errno == 0) errno = ENOMEM;
    return std::nullopt;
  }
  std::string output;
  char buffer[8192];
  // The runtime's timers interrupt the reads, which stdio would take for the end.
  while (const ssize_t count = hostlayer::read_some(::fileno(pipe.get()), buffer, sizeof buffer)) {
    if (count < 0) break;
    output.append(buffer, count);
  }
  return output;
}

}  // namespace hostbridge
