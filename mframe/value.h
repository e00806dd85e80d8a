// M's view of a string: its truth, its numeric value, its pieces, its collation and its written form.
// Every M value is a byte string, and in C++ it is a std::string.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace hostlayer::m {

// The longest string that the runtime holds.
inline constexpr size_t max_string_length = 1 << 20;

// Anything that can be handed to M: a string, an integer, or a bool (as 1 or 0). No floating point:
// decimal arithmetic is asked of the runtime.
class Value {
 public:
  Value() = default;
  Value(std::string text) : text_(std::move(text)) {}
  Value(std::string_view text) : text_(text) {}
  Value(const char* text) : text_(text) {}
  Value(char character) : text_(1, character) {}
  template <std::integral Integer>
  Value(Integer number) : text_(std::to_string(number)) {}
  template <std::floating_point Real>
  Value(Real) = delete;

  const std::string& text() const& { return text_; }
  std::string text() && { return std::move(text_); }

 private:
  std::string text_;
};

// Whether the number at the front of the text is other than 0, as IF decides.
bool is_true(std::string_view value);
// The number at the front of the text, less its fraction ("3 apples" is 3). Saturates at 18 digits.
int64_t as_integer(std::string_view value);
// The runtime holds numbers below 1E47: a whole part of more digits than this, leading zeros aside, is
// a numeric overflow.
inline constexpr size_t most_whole_digits = 47;

// Whether the text is a number as M writes it: "1.5" and "-.5" are, "01" and "1.0" are not.
bool is_canonical_number(std::string_view value);

// $PIECE, counted from 1.
std::string piece(std::string_view text, std::string_view delimiter, int64_t number);
std::string pieces(std::string_view text, std::string_view delimiter, int64_t first, int64_t last);
// The text as SET $PIECE would leave it.
std::string with_piece(std::string_view text, std::string_view delimiter, int64_t number, const Value& value);

// $JUSTIFY without decimals: blanks in front up to `width`.
std::string justify(const Value& value, int64_t width);

// The order of subscripts: the empty string, then numbers by value, then strings by byte.
struct Collation {
  using is_transparent = void;
  bool operator()(std::string_view left, std::string_view right) const;
};

// The value in double quotes, with its own quotes doubled and every other byte as it is.
std::string quoted(std::string_view value);
// The value as ZWRITE shows it: a canonical number bare, else quoted, with $C() for unprintable bytes.
std::string literal(std::string_view value);

// Whether the text is the name of a variable or a routine: a letter or "%", then letters and digits.
bool is_name(std::string_view text);

}  // namespace hostlayer::m
