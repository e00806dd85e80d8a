#include "envlib/fmtval/input.h"

#include <algorithm>

#include "app/oslayer.h"
#include "envlib/fmtval/arithmetic.h"
#include "envlib/fmtval/masks.h"
#include "envlib/fmtval/typed_codes.h"

namespace hostlayer::fmtval {
namespace {

void mark_invalid(m::Frame& m) { m.local("ER").set(1); }

bool is_negative(m::Frame& m, const std::string& number) { return m.compute(number, "<", 0) == "1"; }

// Digits; digits, "." and digits; or the same behind "-", with a digit after the point. Any part of
// these may be empty.
bool is_typed_decimal(std::string_view text) {
  const bool negative = take_prefix(text, "-");
  take_while(text, is_digit);
  if (take_prefix(text, ".") && take_while(text, is_digit).empty() && negative) return false;
  return text.empty();
}

std::string with_point_for(std::string text, char mark) {
  std::ranges::replace(text, mark, '.');
  return text;
}

// A typed decimal whose whole part the runtime cannot hold.
bool is_too_large(std::string_view decimal) {
  take_prefix(decimal, "-");
  while (decimal.starts_with('0')) decimal.remove_prefix(1);
  return take_while(decimal, is_digit).size() > m::most_whole_digits;
}

// Arithmetic evaluated, and the form checked. The result is the number, also when it is not valid, but
// for one too large to be a number, which stays as it was typed.
std::string typed_number(m::Frame& m, std::string text, const std::string& decimals) {
  if (text.find_first_not_of("0123456789-.") != text.npos) {
    text = typed_arithmetic(m, text, decimals);
    if (text.empty()) mark_invalid(m);
  }
  if (!is_typed_decimal(text)) mark_invalid(m);
  if (is_too_large(text)) {
    mark_invalid(m);
    return text;
  }
  return m.compute(text, "+", 0);
}

}  // namespace

std::string internal(m::Frame& m, const std::string& text, const std::string& type, const std::string& mask,
                     const std::string& decimals) {
  if (type == "L") return logical_input(m, text, mask);
  if (type == "N") return number_input(m, text, mask, decimals);
  if (type == "$") return amount_input(m, text, mask, decimals);
  if (text.empty()) return "";
  if (type == "U") return app::upper(m, text);
  if (type == "D") return date_input(m, text, mask);
  if (type == "C") return time_input(m, text, mask);
  return text;
}

std::string logical_input(m::Frame& m, std::string text, const std::string& mask) {
  // A lower-case letter, or any byte above one, stands for itself in upper case.
  if (!text.empty() && static_cast<unsigned char>(text.front()) >= 'a') text = to_upper(text.substr(0, 1));
  if (text == "0" || text == "1") return text;
  const std::string pairs = mask_or_setting(m, mask, 'L', "NYFT01");
  const size_t position = pairs.find(text);
  if (position == pairs.npos) {
    mark_invalid(m);
    return text;
  }
  if (text.empty()) return "0";
  return position % 2 == 1 ? "1" : "0";
}

std::string number_input(m::Frame& m, const std::string& text, const std::string& mask,
                         const std::string& decimals) {
  if (is_typed_code(m, text)) return text;
  const char mark = mask_or_setting(m, mask, 'N', ".").front();
  return typed_number(m, with_point_for(text, mark), decimals);
}

std::string amount_input(m::Frame& m, const std::string& text, const std::string& mask,
                         const std::string& decimals) {
  std::string marks = mask_or_setting(m, mask, '$', ".");
  if (marks.size() == 1) marks += marks == "," ? ' ' : ',';
  std::string typed = text;
  // A "9" in the separator's place means no grouping: it never stands between the digits.
  if (marks[1] != '9') std::erase(typed, marks[1]);
  typed = with_point_for(std::move(typed), marks[0]);
  return m::is_canonical_number(typed) && !is_too_large(typed) ? typed : typed_number(m, typed, decimals);
}

std::string date_input(m::Frame& m, const std::string& text, const std::string& mask) {
  const std::string day = m.call("^CALPARSE", text, mask_or_setting(m, mask, 'D'));
  if (is_negative(m, day)) mark_invalid(m);
  return day;
}

std::string time_input(m::Frame& m, const std::string& text, const std::string& mask) {
  const std::string chosen = mask_or_setting(m, mask, 'C');
  const std::string seconds = m.scope([&] {
    m.hide({"%TS", "%TN", "msk"});
    m.local("%TS").set(text);
    m.local("msk").set(chosen);
    m.run("^CLKPARSE");
    return m.local("%TN").get();
  });
  if (is_negative(m, seconds)) mark_invalid(m);
  return seconds;
}

M_ENTRY("INT^%FMTVAL",
        [](m::Frame& m, const std::string& text, const std::string& type, const std::string& mask,
           const std::string& decimals) { return internal(m, text, type, mask, decimals); });

M_ENTRY("FLOG^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask) {
  return logical_input(m, text, mask);
});

M_ENTRY("FNUM^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask,
                           const std::string& decimals) { return number_input(m, text, mask, decimals); });

M_ENTRY("FCUR^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask,
                           const std::string& decimals) { return amount_input(m, text, mask, decimals); });

M_ENTRY("FDAT^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask) {
  return date_input(m, text, mask);
});

M_ENTRY("FTIM^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask) {
  return time_input(m, text, mask);
});

M_ENTRY("MATH^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& decimals) {
  return typed_arithmetic(m, text, decimals);
});

// These leave the result in X, which reaches a caller that passes it by reference, and return ER.
M_ENTRY("INUM^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask,
                           const std::string& decimals) {
  const bool is_amount = m.local("TYP").get() == "$";
  m.local("X").set(is_amount ? amount_input(m, text, mask, decimals) : number_input(m, text, mask, ""));
  return m.local("ER").get();
});

M_ENTRY("ILOG^%FMTVAL", [](m::Frame& m, const std::string& text, const std::string& mask) {
  m.local("X").set(logical_input(m, text, mask));
  return m.local("ER").get();
});

}  // namespace hostlayer::fmtval
