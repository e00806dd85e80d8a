// DCL texts as the stand-in of %OSLAYER takes them: each is written to DCL.LOG in the spool directory,
// since most of them mean nothing on this machine, and DIR answers whether there are files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::standins {

// What run_dcl() makes of the text, but DIR: 1 when it finds files, even (a failure) when not.
std::optional<int64_t> run_recorded_dcl(m::Frame& m, std::string_view command);

}  // namespace hostlayer::standins
