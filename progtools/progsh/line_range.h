// The range of lines that PRINT takes: label+offset^routine:label+offset, each part optional.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::progsh {

struct LineRange {
  std::string from_label, from_offset;  // The offset with its sign: "+0", "-1".
  std::string routine;                  // With its "^", or empty.
  std::string to_label, to_offset;      // Without an end in the text, the start's offset.
  bool names_routine = false;           // The text named the routine; else it is the default one.
};

// `default_routine` has no "^". The end label is empty when the text has none.
LineRange parse_line_range(std::string_view text, std::string_view default_routine);

// The argument of ZPRINT: the end label defaults to the start label, and `fallback` to the routine.
std::string zprint_argument(LineRange range, std::string_view fallback);

}  // namespace hostlayer::progsh
