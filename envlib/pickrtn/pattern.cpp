#include "envlib/pickrtn/pattern.h"

#include "base/text.h"

namespace hostlayer::pickrtn {
namespace {

constexpr bool is_kept(char c) { return is_alphanumeric(c) || c == '%' || c == '*' || c == ':' || c == ','; }

}  // namespace

Pattern read_pattern(std::string_view answer, bool listing) {
  Pattern pattern;
  if (!listing && (answer.starts_with('\'') || answer.starts_with('-'))) {
    pattern.removes = true;
    answer.remove_prefix(1);
  }
  std::string kept;
  for (const char c : answer)
    if (is_kept(c)) kept += c;
  pattern.begin = before(kept, ":");
  pattern.end = before(after(kept, ":"), ":");
  if (pattern.end == pattern.begin) pattern.end.clear();
  return pattern;
}

bool matches_wildcard(std::string_view name, std::string_view wildcard) {
  // Greedy, going back only to the last "*": linear for the patterns that people type.
  size_t at = 0, next = 0;
  size_t star = wildcard.npos, resume = 0;
  while (at < name.size()) {
    if (next < wildcard.size() && (wildcard[next] == '%' || wildcard[next] == name[at])) {
      ++at;
      ++next;
    } else if (next < wildcard.size() && wildcard[next] == '*') {
      star = next++;
      resume = at;
    } else if (star != wildcard.npos) {
      next = star + 1;
      at = ++resume;
    } else {
      return false;
    }
  }
  while (next < wildcard.size() && wildcard[next] == '*') ++next;
  return next == wildcard.size();
}

}  // namespace hostlayer::pickrtn
