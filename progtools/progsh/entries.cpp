// The M labels of %PROGSH whose bodies are C++.

#include "progtools/progsh/error_context.h"
#include "progtools/progsh/line_range.h"
#include "progtools/progsh/shell.h"
#include "progtools/progsh/wildcard.h"

namespace hostlayer::progsh {
namespace {

void parse_pieces(m::Frame& m, const std::string& text, const std::string& delimiter, int64_t count) {
  constexpr int64_t most = 4;  // P1 to P4.
  for (int64_t number = 1; number <= std::min(count, most); ++number)
    m.local("P" + std::to_string(number)).set(m::piece(text, delimiter, number));
  m.local("STR").set(m::pieces(text, delimiter, count + 1, m::max_string_length));
}

std::string wildcard_pattern(m::Frame& m, const std::string& text) {
  const Wildcard result = wildcard(text);
  m.local("NEGATE").set(result.negated);
  return result.pattern;
}

std::string name_with_subscripts(m::Frame& m, const std::string& variable, int64_t level) {
  std::vector<std::string> subscripts;
  for (int64_t number = 1; number <= level; ++number) subscripts.push_back(m.local("SUBS", number).get());
  return reference_text(variable, subscripts);
}

void split_line_range(m::Frame& m, const std::string& text, const std::string& loaded) {
  const LineRange range = parse_line_range(text, loaded);
  m.local("FTAG").set(range.from_label);
  m.local("FOFF").set(range.from_offset);
  m.local("PGM").set(range.routine);
  m.local("TTAG").set(range.to_label);
  m.local("TOFF").set(range.to_offset);
}

int extend(m::Frame& m) {
  const m::Ref text = m.local("zzz");
  CommandLine line(text.get());
  const int done = dispatch(m, line);
  text.set(line.text());
  return done;
}

}  // namespace

M_ENTRY("NEXT^%PROGSH", next_line);
M_ENTRY("ZT^%PROGSH", report_trapped_error);
M_ENTRY("ZTDSP^%PROGSH", [](m::Frame& m) { show_error_context(m, m.local("zzz").get()); });
M_ENTRY("EXTEND^%PROGSH", extend);
M_ENTRY("MATCH^%PROGSH", [](std::string_view text, std::string_view command, int64_t minimum) {
  return is_command_word(text, command, static_cast<size_t>(std::max<int64_t>(minimum, 0)));
});
M_ENTRY("UC^%PROGSH", [](std::string_view text) { return to_upper(text); });
M_ENTRY("PARSE^%PROGSH", parse_pieces);
M_ENTRY("WILDCARD^%PROGSH", wildcard_pattern);
M_ENTRY("NAME^%PROGSH", name_with_subscripts);
M_ENTRY("QUOTE^%PROGSH", [](std::string_view text) { return quote_subscript(text); });
M_ENTRY("PLR^%PROGSH", split_line_range);

}  // namespace hostlayer::progsh
