// What the host operations share: how a command runs and how its outcome is told.
#pragma once

#include <string>
#include <string_view>

#include "app/oslayer.h"
#include "base/command.h"
#include "mframe/frame.h"

namespace hostlayer::hostops {

// The result of an operation that tells only success: 0 for an exit status of 0, else 1.
constexpr int as_flag(int64_t status) { return status == 0 ? 0 : 1; }

inline int run_for_flag(m::Frame& m, const Command& command) { return as_flag(app::run_command(m, command)); }

// The text after the last "/"; all of it when there is none.
inline std::string last_path_part(std::string_view path) {
  return std::string(path.substr(path.rfind('/') + 1));
}

// Appends a location for rcp: "node:path" or a local path. Besides the local shell, the remote one reads
// the path of a remote location, so that is quoted once more.
Command& add_rcp_location(Command& command, std::string_view location);

}  // namespace hostlayer::hostops
