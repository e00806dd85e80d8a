#include "envlib/scrnesc/placed.h"

#include "envlib/scrnesc/device_modes.h"
#include "envlib/scrnesc/sequences.h"
#include "envlib/scrnesc/windows.h"

namespace hostlayer::scrnesc {

void write_placed(m::Frame& m, std::string_view text, int64_t column, std::optional<int64_t> row) {
  without_wrapping(m, [&] { m.write(text); });
  m.set_special("$x", column - 1);
  if (row) m.set_special("$y", *row - 1);
}

void write_control(m::Frame& m, std::string_view text) {
  const std::string column = m.special("$x");
  without_wrapping(m, [&] { m.write(text); });
  m.set_special("$x", column);
}

void write_drawing(m::Frame& m, std::string_view drawing, int64_t width) {
  write_placed(m, drawing, m::as_integer(m.special("$x")) + width + 1);
}

void clear_and_home(m::Frame& m) { write_placed(m, clear_screen(), 1, 1); }

M_ENTRY("CUPXY^%SCRNESC", [](m::Frame& m, std::string column, std::string row) {
  if (!m::is_true(column)) column = "1";
  if (!m::is_true(row)) row = "1";
  write_placed(m, cursor_to(column, row), m::as_integer(column), m::as_integer(row));
});

M_ENTRY("BTMXY^%SCRNESC", [](m::Frame& m) { write_placed(m, bottom_line(), 1, 24); });

M_ENTRY("CLEARXY^%SCRNESC", [](m::Frame& m) { clear_and_home(m); });

M_ENTRY("CLRXY^%SCRNESC", [](m::Frame& m, int64_t top, int64_t bottom) {
  if (top == 0)
    clear_and_home(m);
  else
    write_placed(m, clear_rows(top, bottom), 1, top);
});

M_ENTRY("SCR80XY^%SCRNESC", [](m::Frame& m) { write_placed(m, columns_80(), 1, 1); });

M_ENTRY("SCR132XY^%SCRNESC", [](m::Frame& m) { write_placed(m, columns_132(), 1, 1); });

}  // namespace hostlayer::scrnesc
