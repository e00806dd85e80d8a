// Input conversion: from what an operator typed to the internal form. Each sets the caller's ER to 1 when
// the text is not valid, and none ever clears it.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::fmtval {

// By a type code, as display() in display.h has them. Text of any other type is returned as it is.
std::string internal(m::Frame& m, const std::string& text, const std::string& type, const std::string& mask,
                     const std::string& decimals);

// 0 or 1 by a mask of pairs, false then true: by default the site's, else "NYFT01". Invalid: the text.
std::string logical_input(m::Frame& m, std::string text, const std::string& mask);

// A number, or typed arithmetic (arithmetic.h). Some texts come back as they were typed, without an
// error: a letter, a code such as "AB12" or "12-34", and text that begins with "*". Invalid: the number
// that the text begins with.
std::string number_input(m::Frame& m, const std::string& text, const std::string& mask,
                         const std::string& decimals);

// An amount, in which the mask's separator may stand between the digits.
std::string amount_input(m::Frame& m, const std::string& text, const std::string& mask,
                         const std::string& decimals);

// The day number of a date, or the seconds after midnight of a time, as the application reads them.
// Invalid: the parser's negative result.
std::string date_input(m::Frame& m, const std::string& text, const std::string& mask);
std::string time_input(m::Frame& m, const std::string& text, const std::string& mask);

}  // namespace hostlayer::fmtval
