// Stand-ins for the application's date and time parsers, CALPARSE and CLKPARSE, and its dictionary's
// display formats, DFFORMAT.

#include <fmt/core.h>

#include <array>
#include <optional>

#include "base/text.h"
#include "mframe/entry.h"

namespace hostlayer::standins {
namespace {

constexpr std::string_view month_names = "JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC";

struct Date {
  int64_t year = 0, month = 0, day = 0;
};

// Days since 1 March of the year 0, after the proleptic Gregorian calendar.
int64_t days_from_civil(Date date) {
  const int64_t year = date.year - (date.month <= 2);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t of_era = year - era * 400;
  const int64_t of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  return era * 146097 + of_era * 365 + of_era / 4 - of_era / 100 + of_year;
}

bool is_real(Date date) {
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  Date next = date.month == 12 ? Date{date.year + 1, 1, 1} : Date{date.year, date.month + 1, 1};
  return date.day <= days_from_civil(next) - days_from_civil({date.year, date.month, 1});
}

std::optional<int64_t> take_number(std::string_view& text, size_t most) {
  std::string_view digits = text.substr(0, most);
  digits = digits.substr(0, std::min(digits.find_first_not_of("0123456789"), digits.size()));
  if (digits.empty()) return std::nullopt;
  text.remove_prefix(digits.size());
  return std::stoll(std::string(digits));
}

std::optional<int64_t> take_month_name(std::string_view& text, const std::string& names) {
  const auto list = split(names.empty() ? month_names : names, ",");
  for (size_t i = 0; i < list.size() && i < 12; ++i) {
    if (list[i].empty() || !to_upper(text).starts_with(to_upper(list[i]))) continue;
    text.remove_prefix(list[i].size());
    return i + 1;
  }
  return std::nullopt;
}

// The fields of the $ZDATE mask, in its order; whatever else the mask holds must stand in the text.
std::optional<Date> parse_date(std::string_view text, std::string_view mask, const std::string& names) {
  Date date;
  while (!mask.empty()) {
    std::optional<int64_t> value;
    if (take_prefix(mask, "YEAR")) {
      date.year = (value = take_number(text, 4)).value_or(0);
    } else if (take_prefix(mask, "YY")) {
      value = take_number(text, 2);
      date.year = value.value_or(0) + (value.value_or(0) < 50 ? 2000 : 1900);
    } else if (take_prefix(mask, "MM")) {
      date.month = (value = take_number(text, 2)).value_or(0);
    } else if (take_prefix(mask, "MON")) {
      date.month = (value = take_month_name(text, names)).value_or(0);
    } else if (take_prefix(mask, "DD")) {
      date.day = (value = take_number(text, 2)).value_or(0);
    } else if (!text.empty() && text.front() == mask.front()) {
      text.remove_prefix(1);
      mask.remove_prefix(1);
      continue;
    }
    if (!value) return std::nullopt;
  }
  if (!text.empty() || !is_real(date)) return std::nullopt;
  return date;
}

// "14:30", "2:30 PM", "2PM" or "14:30:15".
std::optional<int64_t> parse_time(std::string_view typed) {
  const std::string trimmed = trim(typed);
  std::string_view text = trimmed;
  const auto hours = take_number(text, 2);
  int64_t minutes = 0, seconds = 0;
  if (!hours) return std::nullopt;
  if (take_prefix(text, ":")) {
    if (const auto taken = take_number(text, 2))
      minutes = *taken;
    else
      return std::nullopt;
    if (take_prefix(text, ":")) {
      if (const auto taken = take_number(text, 2))
        seconds = *taken;
      else
        return std::nullopt;
    }
  }
  const std::string half = to_upper(trim(text));
  int64_t hour = *hours;
  if (half == "AM" || half == "A" || half == "PM" || half == "P") {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half.starts_with('P') ? 12 : 0);
  } else if (!half.empty() || hour > 23) {
    return std::nullopt;
  }
  if (minutes > 59 || seconds > 59) return std::nullopt;
  return hour * 3600 + minutes * 60 + seconds;
}

struct Format {
  std::string_view code;
  std::string_view expression;  // {0} is the variable, {1} the decimals.
};
constexpr std::array formats{
    Format{"E", "$fnumber({0},\",\",{1})"},
    Format{"PCT", "$justify({0}*100,0,{1})_\"%\""},
    Format{"UC", "$$UPPER^%OSLAYER({0})"},
};

M_ENTRY("^CALPARSE", [](std::string_view text, std::string_view mask, const std::string& names) -> int64_t {
  const auto date = parse_date(text, mask.empty() ? "MM/DD/YY" : mask, names);
  return date ? days_from_civil(*date) - days_from_civil({1840, 12, 31}) : -1;
});

M_ENTRY("^CLKPARSE", [](std::string_view text) { return parse_time(text).value_or(-1); });

M_ENTRY("fmt^DFFORMAT", [](std::string_view code, const std::string& variable, const std::string& decimals) {
  if (!m::is_name(variable)) return std::string();
  for (const Format& format : formats)
    if (format.code == code)
      return fmt::format(fmt::runtime(format.expression), variable, is_digits(decimals) ? decimals : "2");
  return std::string();
});

}  // namespace
}  // namespace hostlayer::standins
