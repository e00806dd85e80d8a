// Stand-in for %DATADUMP, the application's writer of global transfer files.
//
// A specification names the nodes of one global: ABC or ABC( for all of it, ABC(1,"x" for a node and
// all below it, ABC(1,"x") for that node alone. A subscript may be a range of two literals ("A":"Yzzzz",
// both ends included) or empty, for every subscript of its level: ABC("A":"Z",) are the nodes two levels
// down below the subscripts from "A" to "Z".

#include <optional>
#include <vector>

#include "base/text.h"
#include "dbtools/transfer_file.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

struct Level {
  std::optional<std::string> low, high;  // Neither for every subscript, both the same for one.
};

struct Specification {
  std::string global;
  std::vector<Level> levels;
  bool closed = false;  // Only the nodes at the last level, not those below them.
};

std::string literal_of(std::string_view text, const std::string& specification) {
  std::optional<std::string> value = m::take_literal(text);
  if (!value || !text.empty()) throw std::invalid_argument("Not a global specification: " + specification);
  return *value;
}

// The parts between the delimiters that are outside quotes.
std::vector<std::string> split_outside_quotes(std::string_view text, char delimiter) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == delimiter && !quoted)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

Specification parse(const std::string& text) {
  std::string_view rest = text;
  take_prefix(rest, "^");
  Specification specification{.global = std::string(rest.substr(0, rest.find('(')))};
  if (!m::is_name(specification.global)) throw std::invalid_argument("Not a global specification: " + text);
  rest.remove_prefix(specification.global.size());
  if (!take_prefix(rest, "(") || rest.empty()) return specification;
  specification.closed = rest.ends_with(')');
  if (specification.closed) rest.remove_suffix(1);
  for (const std::string& item : split_outside_quotes(rest, ',')) {
    if (item.empty()) {
      specification.levels.emplace_back();
      continue;
    }
    const std::vector<std::string> bounds = split_outside_quotes(item, ':');
    if (bounds.size() > 2) throw std::invalid_argument("Not a global specification: " + text);
    specification.levels.push_back({literal_of(bounds.front(), text), literal_of(bounds.back(), text)});
  }
  return specification;
}

void write_node(m::Frame& m, const m::Ref& node) {
  m.write(node.name().text(), m::newline, node.value(), m::newline);
}

void write_level(m::Frame& m, const Specification& specification, const m::Ref& node, size_t level) {
  if (level == specification.levels.size()) {
    if (!specification.closed) {
      for (const m::Ref& below : node.nodes()) write_node(m, below);
    } else if (node.has_value()) {
      write_node(m, node);
    }
    return;
  }
  const Level& bounds = specification.levels[level];
  const m::Collation before;
  std::string key = bounds.low ? *bounds.low : node.key_after();
  if (bounds.low && !node(key).exists()) key = node.key_after(key);
  for (; !key.empty() && !(bounds.high && before(*bounds.high, key)); key = node.key_after(key))
    write_level(m, specification, node(key), level + 1);
}

void dump(m::Frame& m, const std::string& text) {
  const Specification specification = parse(text);
  const m::Horolog now = m.now();
  m.write("%DATADUMP of ", text, m::newline, "TRANSFER", m::newline, "^", text, m::newline, now.text(),
          m::newline);
  write_level(m, specification, m.global(specification.global), 0);
  m.write(transfer::end_of_set, m::newline);
}

}  // namespace

M_ENTRY("EXT^%DATADUMP", dump);
M_ENTRY("EXIT^%DATADUMP", [](m::Frame& m) { m.write("%DATADUMP end", m::newline, "END", m::newline); });

}  // namespace hostlayer::standins
