// The display forms of internal values: day numbers, seconds after midnight, numbers and logicals.
// None of these reports anything; what they cannot convert comes out as the runtime converts it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::fmtval {

// The display form by a type code: "T", "U", "F" or "" the value itself, "L" a logical, "$" an amount,
// "N" a number, "D" a date, "C" a time, each by the site's mask, and any other code a format of the
// data dictionary. `decimals` serves amounts, numbers and the dictionary.
std::string display(m::Frame& m, const std::string& value, const std::string& type,
                    const std::string& decimals);

// The number with `decimals` decimals (none when empty) under a number mask (see number_mask.h).
std::string number(m::Frame& m, const std::string& value, const std::string& decimals,
                   const std::string& mask);

// A $ZDATE date mask, in which MON and DAY stand for the names in `months` and `days`. Nothing for the day
// is today. A day of 0 or "" shows as "".
struct DateFormat {
  std::string mask;  // By default the site's, else "MM/DD/YY".
  std::string months;
  std::string days;
};
std::string date(m::Frame& m, const std::optional<std::string>& day, DateFormat format);

// A $ZDATE time mask, by default the site's, else "12:60 AM". Nothing for the seconds is now; "" shows as "".
std::string time(m::Frame& m, const std::optional<std::string>& seconds, const std::string& mask);

// The second character of the mask for a true value and the first for a false one; "Y" and "N" when
// there is no mask.
std::string logical(std::string_view value, std::string_view mask);

// The value centred in `width` blanks, the extra one behind; a longer value whole.
std::string centred(std::string_view value, int64_t width);

// The value in zoned decimal: the sign overpunched on its last digit, as "12C" for 123 and "012L" for -123.
std::string overpunched(std::string_view value);

}  // namespace hostlayer::fmtval
