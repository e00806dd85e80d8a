// Waiting in C++ without making the process deaf.
#pragma once

#include <chrono>
#include <optional>

#include "mframe/frame.h"

namespace hostlayer::m {

// Waits until the descriptor is ready for `events` (POLLIN, POLLOUT) or has failed; false when the time
// is up first. Uses no CPU, and Ctrl-C and `mupip stop` act as they do during a READ.
bool wait_until_ready(Frame& m, int descriptor, short events,
                      std::optional<std::chrono::milliseconds> timeout = {});

}  // namespace hostlayer::m
