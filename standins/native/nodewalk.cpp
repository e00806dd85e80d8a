// Stand-in for %NODEWALK, the application's reader and walker of global specifications such as
// ^ABC(1,"x", or ^ABC(1:5,,2).

#include <optional>
#include <vector>

#include "base/text.h"
#include "mframe/frame.h"
#include "mframe/node_name.h"
#include "mframe/set_batch.h"
#include "standins/native/global_selection.h"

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

// The nodes that the walk has found, with their values, which go to M a batch at a time for the callback:
// a batch costs a few requests. M leaves the batch after a callback that ends more than a second after the
// batch began, such as one that waits for an operator's answer, and the values of the nodes that are left
// are read again, so the value that a callback sees is at most about a second old.
class CallbackBatch {
 public:
  static constexpr size_t most_nodes = 64;

  explicit CallbackBatch(m::Frame& m) : m_(m) { m.hide({std::string(queue), "%WALKI", "%WALKT"}); }

  // False once the callback has set %STOP.
  bool add(const m::Ref& node) {
    waiting_.push_back({node, node.value()});
    return waiting_.size() < most_nodes || call_back();
  }

  // Runs the callback for each node that waits. False once it has set %STOP.
  bool call_back() {
    while (!waiting_.empty()) {
      m::SetBatch batch(m_);
      std::vector<std::string> series;
      for (const Waiting& entry : waiting_)
        series.insert(series.end(), {entry.node.name().text(), entry.value});
      batch.set({std::string(queue), {}}, std::to_string(waiting_.size()));
      batch.set_series({std::string(queue), {}}, series, 1, false);
      const int64_t done = m::as_integer(m_.call("each^%NODEWALK"));
      if (done < 0) return false;
      waiting_.erase(waiting_.begin(), waiting_.begin() + done);
      read_again();
    }
    return true;
  }

 private:
  struct Waiting {
    m::Ref node;
    std::string value;  // As read.
  };

  // The values of the nodes that wait; those that have lost theirs are passed over.
  void read_again() {
    std::vector<Waiting> kept;
    for (const Waiting& entry : waiting_)
      if (std::optional<std::string> value = entry.node.find())
        kept.push_back({entry.node, std::move(*value)});
    waiting_ = std::move(kept);
  }

  static constexpr std::string_view queue = "%WALKQ";
  m::Frame& m_;
  std::vector<Waiting> waiting_;
};

// Runs the callback for each node of the selection, with %NODE set to its reference and %DATA to its
// value, until it sets %STOP.
void run_for_each_node(m::Frame& m, const Selection& selection) {
  CallbackBatch batch(m);
  bool going = true;
  for_each_node(m, selection, [&](const m::Ref& node) { return going = batch.add(node); });
  if (going) batch.call_back();
}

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
        [](m::Frame& m, const std::string& specification, const std::string&, const std::string&) {
          const std::optional<Selection> selection = parse_selection(specification);
          if (!selection) m.raise("Not a valid global specification: " + specification);
          run_for_each_node(m, *selection);
        });

}  // namespace hostlayer::standins
