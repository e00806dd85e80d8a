#include "progtools/hitmap/probe.h"

#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::hitmap {

std::string probe(std::string_view key) { return "s %ztrz=$$SV^%HITMAP(" + m::quoted(key) + ",$ZPOS) "; }

std::string instrumented(std::string_view loaded_line, std::string_view key) {
  std::string_view label, rest = loaded_line;
  if (!rest.empty() && (is_alphanumeric(rest[0]) || rest[0] == '%')) {
    const size_t end = std::min(rest.find_first_of("\t ", 1), rest.size());
    label = rest.substr(0, end);
    rest.remove_prefix(end);
  }
  take_while(rest, [](char c) { return c == ' ' || c == '\t'; });
  if (label.empty() && rest.starts_with(';')) return " " + std::string(rest);
  std::string_view dots;
  if (rest.starts_with('.')) {
    dots = take_while(rest, [](char c) { return c == '.' || c == ' ' || c == '\t'; });
    if (rest.starts_with(';')) return std::string(loaded_line);
  }
  return std::string(label) + " " + std::string(dots) + probe(key) + std::string(rest);
}

std::string shown(std::string_view line, std::string_view key) {
  std::string text(line);
  const std::string inserted = probe(key);
  if (const size_t at = text.find(inserted); at != text.npos) text.erase(at, inserted.size());
  return replace_all(text, "\t", " ");
}

}  // namespace hostlayer::hitmap
