#include "progtools/progsh/error_context.h"

#include "base/text.h"

namespace hostlayer::progsh {
namespace {

// Errors here are in the programmer's line itself, or in the shell's commands, which have no M source.
bool is_the_shells_own(const Location& location) {
  return (location.routine == "%PROGSH" && location.label == "EXE") || location.routine == "%MFRAME";
}

}  // namespace

Location parse_location(std::string_view text) {
  Location location;
  location.routine = after(text, "^");
  const std::string place = before(text, "^");
  location.label = before(place, "+");
  location.offset = m::as_integer(after(place, "+"));
  return location;
}

std::string first_message(std::string_view status) {
  const std::string message = after(after(after(status, ","), ","), ",");
  size_t end = message.npos;
  for (const char* chained : {",%GTM-", ",%YDB-"}) end = std::min(end, message.find(chained));
  return message.substr(0, end);
}

Window window_around(const Location& location) {
  if (location.label.empty() || location.label == location.routine)
    return {location.offset, location.offset, location.offset != 0};
  const int64_t low = std::max<int64_t>(location.offset - 2, 0);
  return {low, location.offset + 2, low != 0};
}

void show_error_context(m::Frame& m, const std::string& line) {
  const std::string status = m.special("$zstatus");
  const std::string place = m::piece(status, ",", 2);
  const Location location = parse_location(place);
  const std::string message = first_message(status);
  if (is_the_shells_own(location)) {
    m.write(" ", line, m::newline, message, m::newline);
    return;
  }
  m.write("    ", place, ": ", message, m::newline);
  const Window window = window_around(location);
  if (window.shows_label) m.write("    ", m.source_line(location.routine, location.label), m::newline);
  m.write(m::newline);
  for (int64_t number = window.low; number <= window.high; ++number) {
    const std::string text = m.source_line(location.routine, location.label, number);
    if (text.empty()) break;  // The routine has ended.
    m.write(number == location.offset ? " -> " : "    ", text, m::newline);
  }
}

}  // namespace hostlayer::progsh
