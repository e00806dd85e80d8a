// %STOPPRC: stopping an M process with the runtime's `mupip stop`, after checks that say why not.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::hostops {

// Each check gives the reason why the process must not be stopped, or nothing.
using Refusal = std::optional<std::string>;

Refusal refuse_own_process(m::Frame& m, const std::string& pid);
// A process that does not exist, or that the application protects.
Refusal refuse_unstoppable(m::Frame& m, const std::string& pid);
Refusal refuse_outside_runtime(m::Frame& m, const std::string& pid);
Refusal refuse_older_implementation(m::Frame& m, const std::string& pid);

// Sends the stop and gives the process time to end. Returns the status of `mupip stop`.
int64_t stop_process(m::Frame& m, const std::string& pid);

// Stops the process after all the checks, or says why not.
Refusal stop_checked_process(m::Frame& m, const std::string& pid);

}  // namespace hostlayer::hostops
