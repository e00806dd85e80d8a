// What a VT100 with the line-drawing set shows after the bytes it is sent: enough of one to check
// pictures. Line drawing shows as "+", "-" and "|". A character in the last column leaves the cursor on it
// until the next character, which goes to the next line, as the terminal's auto-wrap does.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace hostlayer::test {

// The text with "^[" for ESC and "^" and a letter for the other control characters: "^[[24;H", "^N".
inline std::string with_controls(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool control = text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '@' && text[i + 1] <= '_';
    bytes += control ? static_cast<char>(text[++i] - '@') : text[i];
  }
  return bytes;
}

class ScreenGrid {
 public:
  static constexpr int rows = 24, columns = 80;

  explicit ScreenGrid(std::string_view bytes) : cells_(rows, std::string(columns, ' ')) { feed(bytes); }

  // The rows, less their trailing blanks.
  std::vector<std::string> lines() const {
    std::vector<std::string> shown;
    for (const std::string& row : cells_) shown.push_back(trim_right(row));
    return shown;
  }
  int row() const { return row_ + 1; }
  int column() const { return column_ + 1; }

 private:
  void feed(std::string_view bytes) {
    while (!bytes.empty()) {
      const char c = bytes.front();
      bytes.remove_prefix(1);
      if (c == '\x1b') {
        escape(bytes);
      } else if (c == '\x0e' || c == '\x0f') {
        drawing_ = c == '\x0e';
      } else if (c == '\b') {
        move_to(row_, column_ - 1);
      } else if (c == '\r') {
        move_to(row_, 0);
      } else if (c == '\n') {
        move_to(row_ + 1, column_);
      } else if (static_cast<unsigned char>(c) >= ' ') {
        put(c);
      }
    }
  }

  void put(char c) {
    if (pending_wrap_) move_to(row_ + 1, 0);
    cells_[row_][column_] = drawing_ ? drawn(c) : c;
    if (column_ == columns - 1)
      pending_wrap_ = true;
    else
      ++column_;
  }

  static char drawn(char c) {
    switch (c) {
      case 'q':
        return '-';
      case 'x':
        return '|';
      case 'l':
      case 'k':
      case 'm':
      case 'j':
      case 'n':
        return '+';
      default:
        return c;
    }
  }

  void escape(std::string_view& bytes) {
    if (bytes.empty()) return;
    const char kind = bytes.front();
    bytes.remove_prefix(1);
    if (kind == '7') saved_ = {row_, column_};
    if (kind == '8') move_to(saved_.first, saved_.second);
    if (kind == '(' || kind == ')' || kind == '#') bytes.remove_prefix(std::min<size_t>(1, bytes.size()));
    if (kind != '[') return;
    const std::string_view parameters = take_while(bytes, [](char c) { return c >= '0' && c <= '?'; });
    if (bytes.empty()) return;
    const char final = bytes.front();
    bytes.remove_prefix(1);
    control(parameters, final);
  }

  void control(std::string_view parameters, char final) {
    const std::vector<std::string> numbers = split(parameters, ";");
    const auto number = [&](size_t i, int fallback) {
      return i < numbers.size() && is_digits(numbers[i]) && std::stoi(numbers[i]) > 0 ? std::stoi(numbers[i])
                                                                                      : fallback;
    };
    switch (final) {
      case 'H':
        return move_to(number(0, 1) - 1, number(1, 1) - 1);
      case 'A':
        return move_to(row_ - number(0, 1), column_);
      case 'B':
        return move_to(row_ + number(0, 1), column_);
      case 'C':
        return move_to(row_, column_ + number(0, 1));
      case 'D':
        return move_to(row_, column_ - number(0, 1));
      case 'K':
        return erase(row_, column_, columns - column_);
      case 'X':
        return erase(row_, column_, number(0, 1));
      case 'J':
        if (parameters == "2") {
          for (int r = 0; r < rows; ++r) erase(r, 0, columns);
        } else {
          erase(row_, column_, columns - column_);
          for (int r = row_ + 1; r < rows; ++r) erase(r, 0, columns);
        }
        return;
      default:
        return;  // Attributes and modes change nothing that a picture shows.
    }
  }

  void erase(int row, int column, int count) {
    for (int c = column; c < columns && c < column + count; ++c) cells_[row][c] = ' ';
  }

  void move_to(int row, int column) {
    row_ = std::clamp(row, 0, rows - 1);
    column_ = std::clamp(column, 0, columns - 1);
    pending_wrap_ = false;
  }

  std::vector<std::string> cells_;
  int row_ = 0, column_ = 0;
  bool drawing_ = false, pending_wrap_ = false;
  std::pair<int, int> saved_{0, 0};
};

}  // namespace hostlayer::test
