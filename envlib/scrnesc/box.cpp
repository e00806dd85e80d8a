#include "envlib/scrnesc/box.h"

#include <fmt/core.h>

#include <algorithm>

#include "envlib/scrnesc/placed.h"
#include "envlib/scrnesc/sequences.h"

namespace hostlayer::scrnesc {
namespace {

// The characters of the line-drawing set.
namespace drawing {
constexpr char top_left = 'l', top_right = 'k', bottom_left = 'm', bottom_right = 'j', across = 'q',
               down = 'x';
}

// No terminal has this many rows or columns, and a box so large would take long to draw.
constexpr int64_t largest = 999;

int64_t part(std::string_view pair, int64_t number, int64_t fallback) {
  return std::clamp(or_default(m::as_integer(m::piece(pair, ";", number)), fallback), -largest, largest);
}

std::string edge(char first, int64_t inner, char last) {
  return first + std::string(std::max<int64_t>(inner, 0), drawing::across) + last;
}

// A character in the last column leaves the cursor on it; any other moves it on by one.
bool reaches_last_column(const Box& box) { return box.column + box.columns == 80; }
int64_t column_behind(const Box& box) { return std::min<int64_t>(box.column + box.columns + 1, 80); }

}  // namespace

Box Box::from(std::string_view origin, std::string_view extent) {
  const Box defaults;
  return {.row = part(origin, 1, defaults.row),
          .column = part(origin, 2, defaults.column),
          .rows = part(extent, 1, defaults.rows),
          .columns = part(extent, 2, defaults.columns)};
}

std::string box_drawing(const Box& box) {
  const int64_t sides = box.rows - 1;
  std::string text = fmt::format("{}{}{}{}{}", cursor_hidden(), shift_out, attributes_off(),
                                 cursor_to(box.column, box.row), save_cursor());
  text += edge(drawing::top_left, box.columns - 1, drawing::top_right);
  const std::string right_side = fmt::format(
      "{}{}{}", reaches_last_column(box) ? "" : std::string(1, backspace), cursor_down(), drawing::down);
  for (int64_t i = 0; i < sides; ++i) text += right_side;
  text += restore_cursor();
  const std::string left_side = fmt::format("{}{}{}", cursor_down(), drawing::down, backspace);
  for (int64_t i = 0; i < sides; ++i) text += left_side;
  text += cursor_down() + edge(drawing::bottom_left, box.columns - 1, drawing::bottom_right);
  return text + shift_in + cursor_shown();
}

void draw_box(m::Frame& m, const Box& box) { write_placed(m, box_drawing(box), column_behind(box)); }

M_ENTRY("BOX^%SCRNESC", [](m::Frame& m, std::string_view origin, std::string_view extent) {
  draw_box(m, Box::from(origin, extent));
});

}  // namespace hostlayer::scrnesc
