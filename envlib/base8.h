// %BASE8: integers between decimal and octal digits, exactly.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::base8 {

// The octal digits of an integer as M writes it ("-12", "0"); negative ones keep their "-".
std::string octal(std::string_view integer);

// The decimal digits of octal digits, each worth its own value: "8" counts 8, and any other character 0.
// A value of more than 47 digits, past the largest number that M holds, is cut short there.
std::string decimal(std::string_view octal_digits);

}  // namespace hostlayer::base8
