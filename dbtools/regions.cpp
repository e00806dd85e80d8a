#include "dbtools/regions.h"

namespace hostlayer::regions {

std::optional<std::string> database_file(m::Frame& m, const std::string& region) {
  std::string file;
  if (const auto error = m.attempt([&] { file = m.intrinsic("$view", "GVFILE", region); })) {
    if (error->is("NETDBOPNERR")) return std::nullopt;
    m.raise(error->message());
  }
  return file;
}

}  // namespace hostlayer::regions
