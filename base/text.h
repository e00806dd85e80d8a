// Operations on byte strings. Case and character classes are ASCII's, whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostlayer {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_letter(char c) { return is_upper(c) || is_lower(c); }
constexpr bool is_alphanumeric(char c) { return is_letter(c) || is_digit(c); }
constexpr bool is_control(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }

// True for one or more digits and nothing else.
bool is_digits(std::string_view text);

inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

std::string trim_left(std::string_view text, std::string_view characters = " ");
std::string trim_right(std::string_view text, std::string_view characters = " ");
std::string trim(std::string_view text, std::string_view characters = " ");

// The text before the first `mark`; all of it when there is none.
std::string before(std::string_view text, std::string_view mark);
// The text after the first `mark`; empty when there is none.
std::string after(std::string_view text, std::string_view mark);

// For scanners: these remove what they match from the front of `text`.
inline bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}
template <typename Predicate>
std::string_view take_while(std::string_view& text, Predicate matches) {
  size_t length = 0;
  while (length < text.size() && matches(text[length])) ++length;
  const std::string_view taken = text.substr(0, length);
  text.remove_prefix(length);
  return taken;
}

// Every field, the empty ones too: there is always one more than there are delimiters.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);
// The fields before the first empty one, as an M loop over $PIECE that stops at an empty piece.
std::vector<std::string> split_until_empty(std::string_view text, std::string_view delimiter);
// The words between runs of blanks and tabs.
std::vector<std::string> split_words(std::string_view text);
// The lines without their line feeds. A last line need not have one.
std::vector<std::string> split_lines(std::string_view text);
std::string join(const std::vector<std::string>& fields, std::string_view delimiter);

// Replaces from left to right, without overlap. An empty `from` matches nothing.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace hostlayer
