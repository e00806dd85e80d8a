// The routine references of a loaded source line, as the call closure finds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::callset {

// The names of the references ^NAME in the line, left to right: a "^" before the line's first ";", after
// a letter, a digit, ",", "%", "$" or a blank, then a letter or "%" and up to seven more letters or
// digits, not followed by "=". A longer name is cut at eight characters. A line whose second
// blank-separated piece begins with ";" is a comment and has none. The names may repeat, and need not be
// routines that exist.
std::vector<std::string> routine_references(std::string_view line);

}  // namespace hostlayer::callset
