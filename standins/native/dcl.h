// The DCL command texts that the system still builds. They never reach the shell.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::standins {

// Carries out a DCL text and returns its status as VMS would: odd for success. Nothing for any other text.
std::optional<int64_t> run_dcl(m::Frame& m, std::string_view command);

}  // namespace hostlayer::standins
