#include "progtools/callset/scanner.h"

#include <algorithm>

#include "base/text.h"
#include "progtools/source/line.h"

namespace hostlayer::callset {
namespace {

// The runtime reads a routine name whole and takes its first 31 characters.
constexpr size_t significant_name = 31;

bool may_stand_before_reference(char c) {
  return is_alphanumeric(c) || c == ',' || c == '%' || c == '$' || c == ' ';
}

// Whether the "^" at `caret` follows "$$" or "$$LABEL": the reference is an extrinsic.
bool is_extrinsic(std::string_view code, size_t caret) {
  size_t at = caret;
  while (at > 0 && (is_alphanumeric(code[at - 1]) || code[at - 1] == '%')) --at;
  return at >= 2 && code.substr(at - 2, 2) == "$$";
}

}  // namespace

std::vector<std::string> routine_references(std::string_view line) {
  std::vector<std::string> names;
  const std::string_view code = source::Line(line).code();
  for (size_t caret = code.find('^'); caret != code.npos; caret = code.find('^', caret + 1)) {
    if (caret == 0 || !may_stand_before_reference(code[caret - 1])) continue;
    const std::string_view rest = code.substr(caret + 1);
    if (rest.empty() || !(rest[0] == '%' || is_letter(rest[0]))) continue;
    size_t length = 1;
    while (length < rest.size() && is_alphanumeric(rest[length])) ++length;
    if (length < rest.size() && rest[length] == '=' && !is_extrinsic(code, caret)) continue;
    names.emplace_back(rest.substr(0, std::min(length, significant_name)));
  }
  return names;
}

}  // namespace hostlayer::callset
