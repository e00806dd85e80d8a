// The shell's wildcards, and the written references of the variables that its searches find.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::progsh {

struct Wildcard {
  std::string pattern;  // An M pattern, for the runtime's "?".
  bool negated = false;
};

// "*" stands for any text and "?" for one character; text in double quotes is taken as it is, a doubled
// quote in it being one quote; a leading "'" negates. "AB*" is 1"AB".E, "*X?" is .E1"X"1E.
Wildcard wildcard(std::string_view text);

// A subscript as a reference writes it: digits bare, any other text quoted.
std::string quote_subscript(std::string_view subscript);
// The variable with these subscripts: X, or X(1,"a"). Empty without a variable.
std::string reference_text(std::string_view variable, const std::vector<std::string>& subscripts);

}  // namespace hostlayer::progsh
