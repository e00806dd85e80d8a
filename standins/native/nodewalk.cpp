// Stand-in for %NODEWALK, the application's reader of global specifications such as ^ABC(1,"x",.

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

struct Specification {
  bool valid = false;
  bool names_one_node = false;
  std::string text;
};

Specification check(std::string specification) {
  if (!specification.starts_with('^')) specification.insert(0, "^");
  const std::string name = before(specification.substr(1), "(");
  Specification checked{.valid = m::is_name(name), .text = specification};
  if (!contains(specification, "(")) return checked;
  std::string list = after(specification, "(");
  checked.names_one_node = list.ends_with(')');
  if (checked.names_one_node) list.pop_back();
  if (list.empty()) return checked;
  for (const std::string& subscript : split_subscripts(list))
    if (!is_subscript(subscript) || contains(subscript, ")")) checked.valid = false;
  return checked;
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

// Sets ER to 1 and RM to the reason for what is no specification, else ER to 0.
M_ENTRY("VALID^%NODEWALK", [](m::Frame& m, const std::string& specification) {
  const bool valid = check(specification).valid;
  m.local("ER").set(!valid);
  if (!valid) m.local("RM").set("Invalid global specification");
});

}  // namespace hostlayer::standins
