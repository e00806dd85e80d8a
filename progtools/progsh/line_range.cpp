#include "progtools/progsh/line_range.h"

#include <optional>

#include "base/text.h"

namespace hostlayer::progsh {
namespace {

struct Place {
  std::string label, offset;
};

// "ABC-1", "ABC+2", "ABC" or "+3".
Place split_place(std::string_view text) {
  const char delimiter = contains(text, "-") ? '-' : contains(text, "+") ? '+' : 0;
  if (delimiter == 0) return {std::string(text), "+0"};
  const size_t mark = text.find(delimiter);
  return {std::string(text.substr(0, mark)), std::string(text.substr(mark))};
}

}  // namespace

LineRange parse_line_range(std::string_view text, std::string_view default_routine) {
  LineRange range;
  std::optional<Place> to;
  if (const size_t colon = text.find(':'); colon != text.npos) {
    to = split_place(text.substr(colon + 1));
    text = text.substr(0, colon);
  }
  if (const size_t caret = text.find('^'); caret != text.npos) {
    range.routine = "^" + std::string(text.substr(caret + 1));
    range.names_routine = true;
    text = text.substr(0, caret);
  } else {
    range.routine = default_routine;
  }
  const Place from = split_place(text);
  range.from_label = from.label;
  range.from_offset = from.offset;
  // Without an end, the range is the one line; "+0" there would end it before it began.
  range.to_offset = to ? to->offset : from.offset;
  range.to_label = to ? to->label : "";
  return range;
}

std::string zprint_argument(LineRange range, std::string_view fallback) {
  if (range.to_label.empty()) range.to_label = range.from_label;
  if (range.routine.empty()) range.routine = fallback;
  if (!range.routine.starts_with('^')) range.routine.insert(0, "^");
  return range.from_label + range.from_offset + range.routine + ":" + range.to_label + range.to_offset;
}

}  // namespace hostlayer::progsh
