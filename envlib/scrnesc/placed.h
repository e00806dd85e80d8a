// Writing control strings while keeping the runtime's cursor counters $X and $Y in step with the terminal.
//
// The runtime counts every byte that it writes as a column, and on a device that wraps it would break a
// line inside an escape sequence. So the text is written without that wrap, and $X and $Y are then set to
// where the text leaves the cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::scrnesc {

// A text that puts the cursor in that place. Columns and rows count from 1, as the terminal counts them.
// Without a row, $Y stays as it is.
void write_placed(m::Frame& m, std::string_view text, int64_t column, std::optional<int64_t> row = {});

// Attributes off, the screen erased and the cursor home, with $X and $Y 0.
void clear_and_home(m::Frame& m);

// A text that leaves the cursor where it was, as most control sequences do.
void write_control(m::Frame& m, std::string_view text);

// Line drawing, which moves the cursor on by `width` columns whatever its bytes.
void write_drawing(m::Frame& m, std::string_view drawing, int64_t width);

}  // namespace hostlayer::scrnesc
