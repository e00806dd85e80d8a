// Texts that an operator types into a number field as codes rather than numbers: a letter, "AB12",
// "12-34", "B-7", "*x", and also "5+2K" or "1.5M", which are no plain number with a multiplier. In M's
// patterns, such a text matches one of
//
//   1A   1.N1"-".E   1A1"-".E   1"*".E   1E.NPC1A.E
//
// and the last only when it matches none of .N1A1N.E, .N1"H", .N1"K" and .N1"M".
//
// The runtime's classes of characters decide, but the matching is done here in one pass: the runtime's
// matching of such alternatives takes a time that grows with the square of the length.
#pragma once

#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::fmtval {

bool is_typed_code(m::Frame& m, std::string_view text);

}  // namespace hostlayer::fmtval
