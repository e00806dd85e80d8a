// What the shell shows of an error that it trapped: where it happened and the source lines around it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::progsh {

// A location of $ZSTATUS, LABEL+OFFSET^ROUTINE, taken apart.
struct Location {
  std::string label;
  int64_t offset = 0;
  std::string routine;
};
Location parse_location(std::string_view text);

// The message of the first error in a $ZSTATUS, without the errors that it chains behind it.
std::string first_message(std::string_view status);

// The lines to show around a failing line: the label's line first, unless the window starts at it.
struct Window {
  int64_t low = 0, high = 0;
  bool shows_label = false;
};
Window window_around(const Location& location);

// Writes the error in $ZSTATUS with its context. `line` is the programmer's line as it ran.
void show_error_context(m::Frame& m, const std::string& line);

}  // namespace hostlayer::progsh
