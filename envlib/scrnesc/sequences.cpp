#include "envlib/scrnesc/sequences.h"

#include <fmt/core.h>

#include <algorithm>

#include "mframe/entry.h"

namespace hostlayer::scrnesc {

std::string esc(std::string_view text) { return fmt::format("{}{}", escape, text); }

std::string csi(std::string_view parameters, std::string_view final) {
  return fmt::format("{}[{}{}", escape, parameters, final);
}

std::string cursor_to(const m::Value& column, const m::Value& row) {
  return csi(fmt::format("{};{}", row.text(), column.text()), "H");
}
std::string cursor_down(const m::Value& rows) { return csi(rows.text(), "B"); }
std::string cursor_back(const m::Value& columns) { return csi(columns.text(), "D"); }
std::string cursor_shown() { return csi("?25h"); }
std::string cursor_hidden() { return csi("?25l"); }
std::string save_cursor() { return esc("7"); }
std::string restore_cursor() { return esc("8"); }

std::string attributes_off() { return csi("m"); }
std::string bold() { return csi(";1m"); }
std::string reverse_video() { return csi(";7m"); }

std::string erase_characters(const m::Value& count) { return csi(count.text(), "X"); }
std::string erase_line() { return csi("K"); }
std::string erase_below() { return csi("J"); }
std::string clear_screen() { return attributes_off() + csi("2J") + cursor_to(1, 1); }
std::string bottom_line() { return cursor_to(1, 24) + erase_line(); }

std::string columns_80() { return csi("?3l"); }
std::string columns_132() { return csi("?3h"); }

namespace {

// The attributes that each bit of VIDOOE's number turns on, in the order in which they are sent.
std::string attributes(int64_t bits) {
  std::string parameters;
  for (const auto& [bit, attribute] : {std::pair{1, ";7"}, {2, ";1"}, {4, ";4"}, {8, ";5"}})
    if (bits & bit) parameters += attribute;
  return csi(parameters, "m");
}

// ESC "#" and the size of the line, then the text.
std::string sized_line(char size, std::string_view text) {
  return fmt::format("{}#{}{}", escape, size, text);
}

std::string double_height(std::string_view text) {
  return sized_line('3', text) + cursor_back(static_cast<int64_t>(text.size())) + cursor_down() +
         sized_line('4', text);
}

// Line drawing: the cursor to the place, if a column is given, and the characters of the set.
std::string drawn(std::string_view column, std::string_view row, std::string_view characters) {
  return fmt::format("{}{}{}{}", column.empty() ? "" : cursor_to(column, row), shift_out, characters,
                     shift_in);
}

}  // namespace

std::string graphics_sets() { return esc("(B") + esc(")0"); }

std::string horizontal_line(int64_t length) {
  const auto longest = static_cast<int64_t>(m::max_string_length / 2);
  return drawn("", "", std::string(std::clamp<int64_t>(length, 0, longest), 'q'));
}

std::string crossing() { return drawn("", "", "n"); }

std::string vertical_line() { return drawn("", "", "x"); }

M_ENTRY("CSI^%SCRNESC", [] { return csi(); });
M_ENTRY("CUP^%SCRNESC", [](std::string_view column, std::string_view row) { return cursor_to(column, row); });
M_ENTRY("CUU^%SCRNESC", [](std::string_view rows) { return csi(rows, "A"); });
M_ENTRY("CUD^%SCRNESC", [](std::string_view rows) { return cursor_down(rows); });
M_ENTRY("CUF^%SCRNESC", [](std::string_view columns) { return csi(columns, "C"); });
M_ENTRY("CUB^%SCRNESC", [](std::string_view columns) { return cursor_back(columns); });
M_ENTRY("BTM^%SCRNESC", bottom_line);
M_ENTRY("CUON^%SCRNESC", cursor_shown);
M_ENTRY("CUOFF^%SCRNESC", cursor_hidden);
M_ENTRY("CPS^%SCRNESC", save_cursor);
M_ENTRY("CPR^%SCRNESC", restore_cursor);

M_ENTRY("VIDOFF^%SCRNESC", attributes_off);
M_ENTRY("VIDINC^%SCRNESC", bold);
M_ENTRY("VIDREV^%SCRNESC", reverse_video);
M_ENTRY("VIDUDL^%SCRNESC", [] { return csi(";4m"); });
M_ENTRY("VIDBLK^%SCRNESC", [] { return csi(";5m"); });
M_ENTRY("VIDOOE^%SCRNESC", [](int64_t bits) { return attributes(bits); });

M_ENTRY("CHRINS^%SCRNESC", [](std::string_view count) { return csi(count, "@"); });
M_ENTRY("CHRDEL^%SCRNESC", [](std::string_view count) { return csi(count, "P"); });
M_ENTRY("LININS^%SCRNESC", [](std::string_view count) { return csi(count, "L"); });
M_ENTRY("LINDEL^%SCRNESC", [](std::string_view count) { return csi(count, "M"); });
M_ENTRY("INSMON^%SCRNESC", [] { return csi("4h"); });
M_ENTRY("INSMOFF^%SCRNESC", [] { return csi("4l"); });

M_ENTRY("CLEAR^%SCRNESC", clear_screen);
M_ENTRY("CLL^%SCRNESC", erase_line);
M_ENTRY("CLP^%SCRNESC", erase_below);
M_ENTRY("CLN^%SCRNESC", [](std::string_view count) { return erase_characters(count); });

M_ENTRY("KPAPP^%SCRNESC", [] { return esc("="); });
M_ENTRY("KPNUM^%SCRNESC", [] { return esc(">"); });
M_ENTRY("LOCK^%SCRNESC", [](std::string_view top, std::string_view bottom) {
  return csi(fmt::format("{};{}", top, bottom), "r");
});
M_ENTRY("DBLH^%SCRNESC", [](std::string_view text) { return double_height(text); });
M_ENTRY("DBLW^%SCRNESC", [](std::string_view text) { return sized_line('6', text); });
M_ENTRY("SCRAWON^%SCRNESC", [] { return csi("?7h"); });
M_ENTRY("SCRAWOFF^%SCRNESC", [] { return csi("?7l"); });
M_ENTRY("SCR80^%SCRNESC", columns_80);
M_ENTRY("SCR132^%SCRNESC", columns_132);

M_ENTRY("GREN^%SCRNESC", graphics_sets);
M_ENTRY("GRON^%SCRNESC", [] { return std::string(1, shift_out); });
M_ENTRY("GROFF^%SCRNESC", [] { return std::string(1, shift_in); });
M_ENTRY("CROSS^%SCRNESC",
        [](std::string_view column, std::string_view row) { return drawn(column, row, "n"); });
M_ENTRY("LINE^%SCRNESC", [](int64_t length, std::string_view column, std::string_view row) {
  return (column.empty() ? "" : cursor_to(column, row)) + horizontal_line(length);
});
M_ENTRY("UPLINE^%SCRNESC",
        [](std::string_view column, std::string_view row) { return drawn(column, row, "x"); });

M_ENTRY("PRNTON^%SCRNESC", [] { return csi("5i"); });
M_ENTRY("PRNTOFF^%SCRNESC", [] { return csi("4i"); });
M_ENTRY("PRNTFF^%SCRNESC", [] { return esc("\f"); });

}  // namespace hostlayer::scrnesc
