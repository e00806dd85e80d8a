// %PROCLST: questions about the processes of this machine.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::hostops {

// Whether the process with this decimal id lives.
bool is_alive(m::Frame& m, const std::string& pid);

// The process that runs with exactly this command line, if one does. Sets ER in the caller's context to
// 1, and RM, when the process table cannot be read.
std::optional<std::string> find_process(m::Frame& m, const std::string& command_line);

}  // namespace hostlayer::hostops
