// Erasing rows and windows of the screen, which is taken as 24 rows of 80 columns. A number that is 0
// (or missing) takes its default.
#pragma once

#include <cstdint>
#include <string>

namespace hostlayer::scrnesc {

// Rows top to bottom (default 24); the cursor ends at the start of row top. Without a top row, the whole
// screen; with a bottom row before the top one or below row 23, all from row top to the end.
std::string clear_rows(int64_t top, int64_t bottom = 0);

// The window from column left of row top to column right of row bottom (defaults 1, 1, 80 and 24); the
// cursor ends at its top left corner. With a bottom row before the top one or below row 23, all rows from
// top to the end, over the whole width.
std::string clear_window(int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace hostlayer::scrnesc
