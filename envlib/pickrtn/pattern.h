// A routine pattern as an operator types it: "ABC", "A*", "%Z%", "A:C*", "'TMP*".
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::pickrtn {

struct Pattern {
  bool removes = false;  // From the selection, rather than adding to it.
  std::string begin;     // A name or a wildcard: "*" matches any number of characters, "%" after the
                         // first place one character.
  std::string end;       // The inclusive end of a range "begin:end", or empty.
};

// Reads an answer. Unless `listing`, a leading "'" or "-" makes it a removal. Only letters, digits,
// "%", "*", ":" and "," are kept; an end equal to the begin is dropped.
Pattern read_pattern(std::string_view answer, bool listing = false);

// Whether the name matches the wildcard. Both are file names, so "%" is one character anywhere.
bool matches_wildcard(std::string_view name, std::string_view wildcard);

}  // namespace hostlayer::pickrtn
