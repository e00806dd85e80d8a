#include "progtools/hitmap/probe.h"

#include <fmt/core.h>

#include "base/text.h"
#include "mframe/value.h"
#include "progtools/source/line.h"

namespace hostlayer::hitmap {

std::string flags(bool trace, bool count, std::string_view stop) {
  return fmt::format("{:d}|{:d}|{}", trace, count, stop);
}

// The reference last before the probe is kept in %ztrz while the probe runs. $DATA of it makes it the
// last again; without one there is none to keep. $SELECT runs the first branch whose condition holds,
// and the count's condition never does.
std::string probe(std::string_view key) {
  return fmt::format(
      "s %ztrz=$reference,%ztrz=$s($g(^%hitmap({0}))'={1}:$$SV^%HITMAP({0},$ZPOS,%ztrz),"
      "$i(^%hitmap({0},\"count\",$ZPOS))=\"\":\"\",%ztrz=\"\":\"\",1:$e($d(@%ztrz),0)) ",
      m::quoted(key), m::quoted(flags(false, true, "")));
}

std::string instrumented(std::string_view loaded_line, std::string_view key) {
  const source::Line line(loaded_line);
  const std::string_view label = loaded_line.substr(0, line.label().size() + line.formals().size());
  if (label.empty() && line.body().starts_with(';')) return " " + std::string(line.body());
  // A labelled ";;" line is data that the routine reads with $TEXT, word by word as often as not.
  if (line.body().starts_with(";;")) return std::string(loaded_line);
  const std::string_view dots = line.level_dots();
  const std::string_view rest = line.body().substr(dots.size());
  if (!dots.empty() && rest.starts_with(';')) return std::string(loaded_line);
  return std::string(label) + " " + std::string(dots) + probe(key) + std::string(rest);
}

std::string shown(std::string_view line, std::string_view key) {
  std::string text(line);
  const std::string inserted = probe(key);
  if (const size_t at = text.find(inserted); at != text.npos) text.erase(at, inserted.size());
  return replace_all(text, "\t", " ");
}

}  // namespace hostlayer::hitmap
