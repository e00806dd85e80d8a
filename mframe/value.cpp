#include "mframe/value.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"

namespace hostlayer::m {
namespace {

// The runtime's numbers: 18 significant digits, from 1E-43 to below 1E47.
constexpr size_t max_digits = 18;
constexpr int64_t min_magnitude = -42;
constexpr int64_t max_magnitude = 47;

// The number at the front of a text, as 0.digits times ten to the `magnitude`.
struct LeadingNumber {
  bool negative = false;
  std::string digits;  // Without zeros at either end; empty for 0.
  int64_t magnitude = 0;
};

std::string_view take_digits(std::string_view& text) { return take_while(text, is_digit); }

int64_t take_exponent(std::string_view& text) {
  if (!take_prefix(text, "E")) return 0;
  const bool negative = !take_prefix(text, "+") && take_prefix(text, "-");
  int64_t exponent = 0;
  for (const char digit : take_digits(text)) exponent = std::min<int64_t>(exponent * 10 + digit - '0', 1e9);
  return negative ? -exponent : exponent;
}

LeadingNumber leading_number(std::string_view text) {
  LeadingNumber number;
  for (; text.starts_with('+') || text.starts_with('-'); text.remove_prefix(1))
    number.negative ^= text.front() == '-';
  number.digits = take_digits(text);
  number.magnitude = number.digits.size();
  if (take_prefix(text, ".")) number.digits += take_digits(text);
  number.magnitude += take_exponent(text);

  const size_t leading_zeros = std::min(number.digits.find_first_not_of('0'), number.digits.size());
  number.magnitude -= leading_zeros;
  number.digits.erase(0, leading_zeros);
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  if (number.digits.empty() || number.magnitude < min_magnitude) return {};
  return number;
}

bool is_less(const LeadingNumber& left, const LeadingNumber& right) {
  if (left.negative != right.negative) return left.negative;
  const auto size = [](const LeadingNumber& number) {
    return std::tuple(!number.digits.empty(), number.magnitude, std::string_view(number.digits));
  };
  return left.negative ? size(right) < size(left) : size(left) < size(right);
}

// Where piece `number` starts, or npos when the text has fewer pieces.
size_t piece_start(std::string_view text, std::string_view delimiter, int64_t number) {
  size_t start = 0;
  for (; number > 1; --number) {
    start = text.find(delimiter, start);
    if (start == text.npos) return start;
    start += delimiter.size();
  }
  return start;
}

bool is_printable(char c) { return !is_control(static_cast<char>(c & 0x7f)); }

}  // namespace

bool is_true(std::string_view value) {
  // Most truth values are M's own 0 and 1.
  if (value.size() == 1) return value.front() >= '1' && value.front() <= '9';
  return !leading_number(value).digits.empty();
}

int64_t as_integer(std::string_view value) {
  const LeadingNumber number = leading_number(value);
  int64_t result = 0;
  for (int64_t i = 0; i < std::min<int64_t>(number.magnitude, max_digits); ++i) {
    const char digit = i < std::ssize(number.digits) ? number.digits[i] : '0';
    result = result * 10 + (number.magnitude > static_cast<int64_t>(max_digits) ? 9 : digit - '0');
  }
  return number.negative ? -result : result;
}

bool is_canonical_number(std::string_view value) {
  if (value == "0") return true;
  std::string_view rest = value;
  take_prefix(rest, "-");
  const std::string_view whole = take_digits(rest);
  if (whole.starts_with('0')) return false;
  if (take_prefix(rest, ".")) {
    const std::string_view fraction = take_digits(rest);
    if (fraction.empty() || fraction.ends_with('0')) return false;
  }
  if (!rest.empty()) return false;
  const LeadingNumber number = leading_number(value);
  return !number.digits.empty() && number.digits.size() <= max_digits && number.magnitude <= max_magnitude;
}

std::string piece(std::string_view text, std::string_view delimiter, int64_t number) {
  return pieces(text, delimiter, number, number);
}

std::string pieces(std::string_view text, std::string_view delimiter, int64_t first, int64_t last) {
  first = std::max<int64_t>(first, 1);
  if (delimiter.empty() || last < first) return "";
  const size_t start = piece_start(text, delimiter, first);
  if (start == text.npos) return "";
  text.remove_prefix(start);
  const size_t last_start = piece_start(text, delimiter, last - first + 1);
  return std::string(text.substr(0, text.find(delimiter, last_start)));
}

std::string with_piece(std::string_view text, std::string_view delimiter, int64_t number,
                       const Value& value) {
  if (number < 1) return std::string(text);
  std::vector<std::string> fields = split(text, delimiter);
  if (std::ssize(fields) < number) fields.resize(number);
  fields[number - 1] = value.text();
  return join(fields, delimiter);
}

std::string justify(const Value& value, int64_t width) {
  return std::string(std::max<int64_t>(width - std::ssize(value.text()), 0), ' ') + value.text();
}

bool Collation::operator()(std::string_view left, std::string_view right) const {
  if (left.empty() || right.empty()) return !right.empty();
  const bool left_is_number = is_canonical_number(left);
  if (left_is_number != is_canonical_number(right)) return left_is_number;
  return left_is_number ? is_less(leading_number(left), leading_number(right)) : left < right;
}

std::string quoted(std::string_view value) { return '"' + replace_all(value, "\"", "\"\"") + '"'; }

std::string literal(std::string_view value) {
  if (is_canonical_number(value)) return std::string(value);
  if (value.empty()) return quoted(value);
  constexpr size_t max_codes = 256;  // The most arguments that one $CHAR takes.
  std::string text;
  while (!value.empty()) {
    if (!text.empty()) text += '_';
    size_t run = std::ranges::find_if_not(value, is_printable) - value.begin();
    if (run > 0) {
      text += quoted(value.substr(0, run));
    } else {
      for (; run < std::min(value.size(), max_codes) && !is_printable(value[run]); ++run)
        text += (run == 0 ? "$C(" : ",") + std::to_string(static_cast<unsigned char>(value[run]));
      text += ')';
    }
    value.remove_prefix(run);
  }
  return text;
}

bool is_name(std::string_view text) {
  return !text.empty() && (text.front() == '%' || is_letter(text.front())) &&
         std::ranges::all_of(text.substr(1), is_alphanumeric);
}

}  // namespace hostlayer::m
