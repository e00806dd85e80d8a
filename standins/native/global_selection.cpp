#include "standins/native/global_selection.h"

#include "base/text.h"

namespace hostlayer::standins {
namespace {

// A literal, a range of two ("1:9"), or nothing. Leaves the rest of the text after it.
std::optional<Selection::Level> take_level(std::string_view& text) {
  Selection::Level level;
  if (text.empty() || text.front() == ',' || text.front() == ')') return level;
  level.low = level.high = m::take_literal(text);
  if (level.low && take_prefix(text, ":")) level.high = m::take_literal(text);
  if (!level.low || !level.high) return std::nullopt;
  return level;
}

bool is_beyond(std::string_view key, const std::string& high) { return m::Collation()(high, key); }

class Walker {
 public:
  using Visit = std::function<bool(const m::Ref&)>;
  Walker(const Selection& selection, const Visit& visit) : selection_(selection), visit_(visit) {}

  // False once the visitor has said to stop.
  bool walk(const m::Ref& node, size_t level) {
    if (level == selection_.levels.size()) return selection_.closed ? visit_if_set(node) : visit_all(node);
    const Selection::Level& range = selection_.levels[level];
    std::string key = range.low.value_or("");
    if (range.low && node(key).exists() && !walk(node(key), level + 1)) return false;
    if (range.low && range.low == range.high) return true;
    while (!(key = node.key_after(key)).empty() && !(range.high && is_beyond(key, *range.high)))
      if (!walk(node(key), level + 1)) return false;
    return true;
  }

 private:
  bool visit_all(const m::Ref& top) {
    for (const m::Ref& node : top.nodes())
      if (!visit_(node)) return false;
    return true;
  }

  bool visit_if_set(const m::Ref& node) { return !node.has_value() || visit_(node); }

  const Selection& selection_;
  const Visit& visit_;
};

}  // namespace

std::optional<Selection> parse_selection(std::string_view text) {
  take_prefix(text, "^");
  Selection selection{
      .global = std::string(take_while(text, [](char c) { return is_alphanumeric(c) || c == '%'; }))};
  if (!m::is_name(selection.global)) return std::nullopt;
  if (!take_prefix(text, "(")) return text.empty() ? std::optional(selection) : std::nullopt;
  do {
    std::optional<Selection::Level> level = take_level(text);
    if (!level) return std::nullopt;
    selection.levels.push_back(std::move(*level));
  } while (take_prefix(text, ","));
  selection.closed = take_prefix(text, ")");
  return text.empty() ? std::optional(selection) : std::nullopt;
}

void for_each_node(m::Frame& m, const Selection& selection, const std::function<bool(const m::Ref&)>& visit) {
  Walker(selection, visit).walk(m.global(selection.global), 0);
}

}  // namespace hostlayer::standins
