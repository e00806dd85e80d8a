// The lines of a routine, as the listing commands show them.
#pragma once

#include <string>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::progsh {

// Line 0 is the routine's name, as with $TEXT(+0^ROUTINE); then every line of its source file, the first
// on the search path: whole, with CR LF as a line end and with the blanks at its start as $TEXT gives
// them. A routine without a source there has the lines that $TEXT gives; one that does not exist has none.
std::vector<std::string> routine_lines(m::Frame& m, const std::string& routine);

}  // namespace hostlayer::progsh
