// What %SRCCMP reads in two copies of a routine: the change date and user of the header's second line,
// whether the texts differ, and the site's lists of routines to leave out or to ignore.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::srccmp {

// The date and time of the last change, between the line's first " - " and the " (" after it: from the
// first digit on, or from the second word after a "%N". "NO ROUTINE" for an empty line, "NO DATE" for
// a line without one.
std::string change_date(std::string_view second_line);
// The user, after the line's second " - ".
std::string change_user(std::string_view second_line);

// Whether the texts differ. A missing line reads as an empty one, and the first two lines do not count
// where both are ";;" comments.
bool bodies_differ(const std::vector<std::string>& first, const std::vector<std::string>& second);

// A list of routine names and name prefixes "ABC*", as the site keeps it.
class NameList {
 public:
  void add(std::string_view entry);
  bool holds(std::string_view routine) const;

 private:
  std::map<std::string, bool, std::less<>> keys_;  // True for a prefix.
  size_t shortest_ = 8, longest_ = 0;
};

}  // namespace hostlayer::srccmp
