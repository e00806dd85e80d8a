// Stand-in for %NODEWALK, the application's reader and walker of global specifications such as
// ^ABC(1,"x", or ^ABC(1:5,,2).

#include <optional>
#include <vector>

#include "base/text.h"
#include "mframe/frame.h"
#include "mframe/node_name.h"

namespace hostlayer::standins {
namespace {

// The subscripts between the commas that are outside quotes.
std::vector<std::string> split_subscripts(std::string_view text) {
  std::vector<std::string> subscripts(1);
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted)
      subscripts.emplace_back();
    else
      subscripts.back() += c;
  }
  return subscripts;
}

bool is_literal(std::string_view text) { return m::take_literal(text) && text.empty(); }

// A literal, a range of two ("1:9"), or nothing for every subscript of the level.
bool is_subscript(const std::string& text) {
  if (text.empty() || is_literal(text)) return true;
  const auto bounds = split(text, ":");
  return bounds.size() == 2 && is_literal(bounds[0]) && is_literal(bounds[1]);
}

// What a specification selects: the nodes whose first subscripts match its levels, one a level, and every
// node below them unless it ends with ")".
struct Selection {
  struct Level {
    std::optional<std::string> low, high;  // Neither: every subscript of the level.
  };
  std::string global;
  std::vector<Level> levels;
  bool closed = false;
};

// A literal, a range of two ("1:9"), or nothing. Leaves the rest of the text after it.
std::optional<Selection::Level> take_level(std::string_view& text) {
  Selection::Level level;
  if (text.empty() || text.front() == ',' || text.front() == ')') return level;
  level.low = level.high = m::take_literal(text);
  if (level.low && take_prefix(text, ":")) level.high = m::take_literal(text);
  if (!level.low || !level.high) return std::nullopt;
  return level;
}

// "^ABC", "ABC(", "^ABC(1,"x"", "^ABC(1:5,,2)"; nothing for any other text.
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

struct Specification {
  bool valid = false;
  bool names_one_node = false;
  std::string text;
};

Specification check(std::string specification) {
  if (!specification.starts_with('^')) specification.insert(0, "^");
  const std::optional<Selection> selection = parse_selection(specification);
  return {.valid = selection.has_value(),
          .names_one_node = selection ? selection->closed : contains(specification, ")"),
          .text = specification};
}

bool is_beyond(std::string_view key, const std::string& high) { return m::Collation()(high, key); }

// Runs the callback for each node of the selection, in collation order.
class Walker {
 public:
  Walker(m::Frame& m, const Selection& selection, std::string callback)
      : m_(m), selection_(selection), callback_(std::move(callback)) {}

  void walk() { visit(m_.global(selection_.global), 0); }

 private:
  // False once the callback has said to stop.
  bool visit(const m::Ref& node, size_t level) {
    if (level == selection_.levels.size()) return selection_.closed ? call_if_set(node) : visit_all(node);
    const Selection::Level& range = selection_.levels[level];
    std::string key = range.low.value_or("");
    if (range.low && node(key).exists() && !visit(node(key), level + 1)) return false;
    if (range.low && range.low == range.high) return true;
    while (!(key = node.key_after(key)).empty() && !(range.high && is_beyond(key, *range.high)))
      if (!visit(node(key), level + 1)) return false;
    return true;
  }

  bool visit_all(const m::Ref& top) {
    for (const m::Ref& node : top.nodes())
      if (!call(node)) return false;
    return true;
  }

  bool call_if_set(const m::Ref& node) { return !node.has_value() || call(node); }

  bool call(const m::Ref& node) {
    m_.local("%NODE").set(node.name().text());
    m_.local("%DATA").set(node.value());
    m_.run(callback_);
    return !m_.local("%STOP").is_true();
  }

  m::Frame& m_;
  const Selection& selection_;
  std::string callback_;
};

}  // namespace

// Takes %G; sets ER to 1 for what is no specification, %DEPTH to 2 for one that names a single node
// (else 1), and %G to the specification with its "^".
M_ENTRY("GPVER^%NODEWALK", [](m::Frame& m) {
  const Specification checked = check(m.local("%G").get());
  m.local("ER").set(!checked.valid);
  m.local("%DEPTH").set(checked.names_one_node ? 2 : 1);
  m.local("%G").set(checked.text);
});

// Takes the name in %GLOB and the subscripts in %X; sets %START(level) to each subscript, or %LOW to -2
// when they are not valid.
M_ENTRY("GPMAIN^%NODEWALK", [](m::Frame& m) {
  std::string list = m.local("%X").get();
  if (list.ends_with(')')) list.pop_back();
  m.local("%START").kill();
  m.local("%LOW").set(0);
  if (list.empty()) return;
  const std::vector<std::string> subscripts = split_subscripts(list);
  for (const std::string& subscript : subscripts)
    if (!is_subscript(subscript)) return m.local("%LOW").set(-2);
  for (size_t level = 0; level < subscripts.size(); ++level)
    m.local("%START", level + 1).set(subscripts[level]);
});

// Takes the specification; sets ER to 1 and RM to the reason when it is no valid one, else ER to 0.
M_ENTRY("VALID^%NODEWALK", [](m::Frame& m, const std::string& specification) {
  const bool valid = parse_selection(specification).has_value();
  m.local("ER").set(!valid);
  if (!valid) m.local("RM").set("Invalid global specification");
});

// Runs the callback for each node of the specification that has a value, with %NODE set to its reference
// and %DATA to its value, and stops once the callback sets %STOP to 1. The mode "X" is the only one.
M_ENTRY("OUTPUT^%NODEWALK",
        [](m::Frame& m, const std::string& specification, const std::string&, const std::string& callback) {
          const std::optional<Selection> selection = parse_selection(specification);
          if (!selection) m.raise("Not a valid global specification: " + specification);
          Walker(m, *selection, callback).walk();
        });

}  // namespace hostlayer::standins
