#include "dbtools/transfer_file.h"

namespace hostlayer::transfer {

bool is_set_line(std::string_view line) { return line.size() >= 3 && to_upper(line.substr(0, 3)) == "TRA"; }

m::NodeName node_of(std::string_view reference) {
  std::optional<m::NodeName> node = m::parse_node_name(reference);
  if (!node || !node->is_global() || node->environment)
    throw Malformed(fmt::format("Not a global reference: {}", reference));
  return std::move(*node);
}

std::string Reader::line() {
  m_.use(device_);
  return m_.read().text;
}

std::string Reader::line_of_set() {
  m_.use(device_);
  m::Input input = m_.read();
  if (input.at_end) throw Malformed("The transfer file ends before the end of a set");
  return std::move(input.text);
}

std::optional<SetStart> Reader::next_set() {
  SetStart start{.header = line(), .set_line = line()};
  if (!is_set_line(start.set_line)) return std::nullopt;
  start.global = line_of_set();
  if (!start.global.starts_with('^')) start.global.insert(0, "^");
  line_of_set();
  return start;
}

std::optional<Pair> Reader::next_pair() {
  std::string reference = line_of_set();
  if (reference == end_of_set) return std::nullopt;
  return Pair{std::move(reference), line_of_set()};
}

void Reader::skip_set() {
  while (next_pair()) {
  }
}

}  // namespace hostlayer::transfer
