// A box drawn with the terminal's line-drawing set, which the caller has made the G1 set beforehand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::scrnesc {

// The corner at `row` and `column`; the box is rows + 1 lines high and columns + 1 characters wide.
struct Box {
  int64_t row = 1;
  int64_t column = 1;
  int64_t rows = 23;
  int64_t columns = 79;

  // From "row;column" and "rows;columns". A part that is missing or 0 takes its default, so that the
  // defaults frame the whole screen of 24 x 80; none is taken beyond 999.
  static Box from(std::string_view origin, std::string_view extent);
};

// The top edge and the right one, then the left edge from the saved corner, then the bottom edge, with the
// cursor hidden meanwhile. It ends behind the bottom right corner.
std::string box_drawing(const Box& box);

// Writes the drawing, and sets $X to the cursor's column.
void draw_box(m::Frame& m, const Box& box);

}  // namespace hostlayer::scrnesc
