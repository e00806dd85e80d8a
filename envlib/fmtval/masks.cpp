#include "envlib/fmtval/masks.h"

#include <algorithm>
#include <array>

namespace hostlayer::fmtval {
namespace {

struct Setting {
  char type;
  std::string_view variable;
};
// In the order in which they are loaded.
constexpr std::array settings{Setting{'$', "%MSKE"}, Setting{'N', "%MSKN"}, Setting{'D', "%MSKD"},
                              Setting{'C', "%MSKC"}, Setting{'L', "%MSKL"}};

// A kind of name that a date mask may show, by either of two codes.
struct DateNames {
  std::array<std::string_view, 2> codes;
  std::string_view variable;
  std::string_view placeholder;  // What $ZDATE shows them by.
};
constexpr std::array date_names{DateNames{{"MS", "ML"}, "%MON", "MON"},
                                DateNames{{"DS", "DL"}, "%DAY", "DAY"}};

m::Ref display_formats(m::Frame& m) { return m.global("DBCTL", "SYS", "DVFM"); }

}  // namespace

std::string mask_variable(char type) {
  for (const Setting& setting : settings)
    if (setting.type == type) return std::string(setting.variable);
  throw std::invalid_argument(fmt::format("No display mask for the type {}", type));
}

std::string mask_or_setting(m::Frame& m, const std::string& given, char type, const std::string& fallback) {
  if (!given.empty()) return given;
  const std::string setting = m.local(mask_variable(type)).get();
  return setting.empty() ? fallback : setting;
}

void load_masks(m::Frame& m, const m::Ref& list) {
  std::string loaded;
  for (const auto& [type, variable] : settings) {
    m.local(variable).set(m::piece(display_formats(m)(type).value(), "|", 6));
    loaded += fmt::format(",{}", variable);
  }
  const m::Ref date_mask = m.local("%MSKD");
  for (const DateNames& names : date_names) {
    const std::string mask = date_mask.get();
    const auto code =
        std::ranges::find_if(names.codes, [&](auto candidate) { return contains(mask, candidate); });
    if (code == names.codes.end()) continue;
    m.local(names.variable).set(display_formats(m)("D", *code).get());
    // Only the text up to a second use of the code stays.
    date_mask.set(m::piece(mask, *code, 1) + std::string(names.placeholder) + m::piece(mask, *code, 2));
    loaded += fmt::format(",{}", names.variable);
  }
  if (const auto before = list.find()) list.set(*before + loaded);
}

std::string site_names(m::Frame& m, const std::string& mask) {
  std::string family = display_formats(m).get();
  if (family.empty()) family = "US";
  return m.global("DBCTL", "SYS", "*DVFM", family, "D", mask).get();
}

}  // namespace hostlayer::fmtval
