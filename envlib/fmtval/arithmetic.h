// The arithmetic that an operator may type into a number field, such as "2.5K" or "10H+3".
//
// H, K and M multiply by a hundred, a thousand and a million. The rest is M's arithmetic and nothing else:
// numbers, + - * / \ #, unary + and -, and parentheses, strictly from left to right. The text is read here
// and never becomes code; each operation is the runtime's decimal arithmetic.
#pragma once

#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::fmtval {

// Each multiplier letter, with the number before it (digits, signs and points), as "+(number*factor)":
// "2K3K" is "+(2*1000)+(3*1000)", and "5+2K" is "+(5+2*1000)".
std::string expand_multipliers(std::string_view text);

// The value of typed arithmetic with multipliers, with exactly `decimals` decimals unless that is zero.
// Empty when the text is no such arithmetic, or when the runtime fails on it (a division by zero).
std::string typed_arithmetic(m::Frame& m, std::string_view text, const std::string& decimals);

}  // namespace hostlayer::fmtval
