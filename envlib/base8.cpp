#include "envlib/base8.h"

#include <algorithm>
#include <vector>

#include "app/prompt.h"
#include "base/text.h"
#include "mframe/frame.h"

namespace hostlayer::base8 {
namespace {

// The most digits of a number that M holds.
constexpr size_t most_digits = 47;

// Decimal digits, the least significant first.
using Digits = std::vector<int>;

void multiply_and_add(Digits& number, int factor, int addend) {
  int carry = addend;
  for (int& digit : number) {
    carry += digit * factor;
    digit = carry % 10;
    carry /= 10;
  }
  for (; carry > 0; carry /= 10) number.push_back(carry % 10);
}

// Divides the number, most significant digit first, in place; returns the remainder.
int divide(std::string& number, int divisor) {
  int remainder = 0;
  for (char& digit : number) {
    remainder = remainder * 10 + (digit - '0');
    digit = static_cast<char>('0' + remainder / divisor);
    remainder %= divisor;
  }
  number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
  return remainder;
}

// The integer, when M can hold it; else the runtime's overflow error.
std::string within_range(m::Frame& m, std::string digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.size() > most_digits) m.compute(digits, "+", 0);
  return digits;
}

// Digits are converted exactly; any other number as M reads it.
std::string octal_of_number(m::Frame& m, const std::string& number) {
  return octal(is_digits(number) ? within_range(m, number) : m.compute(number, "\\", 1));
}

std::string decimal_of_octal(m::Frame& m, std::string_view octal_digits) {
  return within_range(m, decimal(octal_digits));
}

void converse(m::Frame& m) {
  for (;;) {
    m.write(m::newline);
    const auto answer = app::ask(m, "Number (end with # for OCTAL):  ");
    if (!answer || answer->empty()) return;
    if (is_digits(*answer)) {
      m.write("  ", *answer, " decimal is ", octal_of_number(m, *answer), " in octal");
      return;
    }
    if (!answer->ends_with('#')) {
      m.write(" ... invalid format");
      continue;
    }
    const std::string number = answer->substr(0, answer->size() - 1);
    m.write("  ", number, " octal is ", decimal_of_octal(m, number), " in decimal");
    return;
  }
}

}  // namespace

std::string octal(std::string_view integer) {
  const bool negative = take_prefix(integer, "-");
  std::string number(integer);
  std::string digits;
  while (!number.empty() && number != "0") digits += static_cast<char>('0' + divide(number, 8));
  if (digits.empty()) return "0";
  if (negative) digits += '-';
  std::ranges::reverse(digits);
  return digits;
}

std::string decimal(std::string_view octal_digits) {
  Digits number;
  for (const char c : octal_digits) {
    multiply_and_add(number, 8, is_digit(c) ? c - '0' : 0);
    if (number.size() > most_digits) break;
  }
  std::string text;
  for (auto digit = number.rbegin(); digit != number.rend(); ++digit) text += static_cast<char>('0' + *digit);
  return text.empty() ? "0" : text;
}

M_ENTRY("DECOCT^%BASE8", octal_of_number);

M_ENTRY("OCTDEC^%BASE8", decimal_of_octal);

M_ENTRY("READ^%BASE8", [](m::Frame& m) { converse(m); });

}  // namespace hostlayer::base8
