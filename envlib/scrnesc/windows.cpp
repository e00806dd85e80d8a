#include "envlib/scrnesc/windows.h"

#include <algorithm>

#include "envlib/scrnesc/sequences.h"
#include "mframe/entry.h"

namespace hostlayer::scrnesc {
namespace {

// Rows beyond this one are erased to the end of the screen, not row by row.
constexpr int64_t last_row_by_row = 23;

}  // namespace

std::string clear_rows(int64_t top, int64_t bottom) {
  if (top == 0) return clear_screen();
  bottom = or_default(bottom, 24);
  if (bottom < top || bottom > last_row_by_row) return cursor_to(1, top) + erase_below() + cursor_to(1, top);
  return clear_window(1, top, 80, bottom);
}

std::string clear_window(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  left = or_default(left, 1);
  top = std::max<int64_t>(top, 1);  // Also for a row before the first, which would never end.
  right = or_default(right, 80);
  bottom = or_default(bottom, 24);
  if (bottom < top || bottom > last_row_by_row) return clear_rows(top);
  const std::string erase_row = erase_characters(right - left + 1);
  std::string text = cursor_to(left, top) + erase_row;
  for (int64_t row = top + 1; row <= bottom; ++row) text += cursor_down() + erase_row;
  return text + cursor_to(left, top);
}

M_ENTRY("CLR^%SCRNESC", [](int64_t top, int64_t bottom) { return clear_rows(top, bottom); });
M_ENTRY("CLW^%SCRNESC", [](int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return clear_window(left, top, right, bottom);
});

}  // namespace hostlayer::scrnesc
