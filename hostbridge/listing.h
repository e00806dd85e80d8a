// The output of the process listings that procinfo reads.
#pragma once

#include <optional>
#include <string>

#include "base/command.h"

namespace hostbridge {

// All that the command writes, read through popen(3). Nothing, with errno set, when it cannot be started.
std::optional<std::string> output_of(const hostlayer::Command& command);

}  // namespace hostbridge
