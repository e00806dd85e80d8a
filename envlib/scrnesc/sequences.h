// VT100 and VT220 control sequences, as byte strings that are written as they are.
//
// Rows and columns count from 1, as the terminal counts them. A parameter is placed as the caller wrote
// it, so an empty one carries no number and leaves the terminal its default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mframe/value.h"

namespace hostlayer::scrnesc {

inline constexpr char escape = '\x1b';
inline constexpr char backspace = '\b';
inline constexpr char bell = '\a';
inline constexpr char shift_out = '\x0e';  // To the G1 set, the line drawing once GREN has chosen it.
inline constexpr char shift_in = '\x0f';   // Back to G0, ASCII.

// A row, a column or a count that is 0, as a missing argument is, takes its default.
constexpr int64_t or_default(int64_t number, int64_t fallback) { return number == 0 ? fallback : number; }

// ESC and the text.
std::string esc(std::string_view text);
// ESC "[", the parameters and the final text.
std::string csi(std::string_view parameters = "", std::string_view final = "");

std::string cursor_to(const m::Value& column, const m::Value& row);  // ESC [ row ; column H
std::string cursor_down(const m::Value& rows = "");
std::string cursor_back(const m::Value& columns);
std::string cursor_shown();
std::string cursor_hidden();
std::string save_cursor();
std::string restore_cursor();

std::string attributes_off();
std::string bold();
std::string reverse_video();

// From the cursor on, which does not move.
std::string erase_characters(const m::Value& count);
std::string erase_line();
std::string erase_below();
// Attributes off, the whole screen erased and the cursor home.
std::string clear_screen();
// The cursor to the start of the bottom row, which is erased.
std::string bottom_line();

std::string columns_80();
std::string columns_132();

// ASCII as the G0 set and the line drawing as G1.
std::string graphics_sets();
// Line drawing, each in G1 and back to G0: a horizontal line, a crossing, a piece of a vertical line.
std::string horizontal_line(int64_t length);
std::string crossing();
std::string vertical_line();

}  // namespace hostlayer::scrnesc
