// Where the database file of a region of the global directory is.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::regions {

// The file as the runtime names it; nothing when the runtime will not, which it does for a file on
// another node rather than open it across the network.
std::optional<std::string> database_file(m::Frame& m, const std::string& region);

}  // namespace hostlayer::regions
