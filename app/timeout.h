// The application's rules for reads that wait, which its line reader %FETCHLN keeps.
#pragma once

#include <chrono>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

// How long a read waits when its caller names no time.
std::chrono::seconds default_read_timeout(m::Frame& m);

// What the application does after a read has timed out; `flag` is the caller's, and may be empty.
void after_read_timeout(m::Frame& m, const std::string& flag);

}  // namespace hostlayer::app
