// %SRCREAD: loads a routine's source into the caller's array, one node a line, with an index of its
// labels.

#include <unistd.h>

#include "mframe/frame.h"
#include "mframe/set_batch.h"
#include "progtools/source/line.h"
#include "progtools/srcread/source.h"

namespace hostlayer::srcread {
namespace {

bool is_job(std::string_view subscript) {
  const std::string upper = to_upper(subscript);
  return upper == "$J" || upper == "$JOB";
}

// The node that a reference names where M need not evaluate it: a name whose subscripts are literals as
// M writes them, or $J, which is the process's id.
std::optional<m::NodeName> plain_node(std::string_view node) {
  const size_t open = node.find('(');
  const std::string_view variable = node.substr(0, open);
  if (!m::is_name(variable.starts_with('^') ? variable.substr(1) : variable)) return std::nullopt;
  std::string text(variable);
  if (open != node.npos) {
    if (!node.ends_with(')')) return std::nullopt;
    const char* separator = "(";
    for (const std::string_view subscript :
         source::split_code(node.substr(open + 1, node.size() - open - 2), ',')) {
      text.append(separator).append(is_job(subscript) ? std::to_string(::getpid()) : std::string(subscript));
      separator = ",";
    }
    text += ')';
  }
  bool plain = true;
  std::optional<m::NodeName> name = m::parse_reference(text, [&](std::string_view number) {
    plain = false;
    return std::string(number);
  });
  return plain ? name : std::nullopt;
}

// The node that a reference text such as "^TMP($J", "x" or "TMP($J,0,""ABC""," names. The text is the
// caller's code, and is evaluated once.
m::NodeName target_node(m::Frame& m, std::string_view given) {
  // Loops load routine after routine into the same array. A plain node's name stays what it was.
  static std::optional<std::pair<std::string, m::NodeName>> last_plain;
  if (last_plain && last_plain->first == given) return last_plain->second;
  std::string reference(given);
  if (reference.empty()) reference = "^TMP($J";
  if (reference.ends_with(')')) reference.pop_back();
  if (reference.ends_with(',')) reference.pop_back();
  if (!contains(reference, "(")) reference += '(';
  const std::string node =
      reference.ends_with('(') ? reference.substr(0, reference.size() - 1) : reference + ')';
  if (std::optional<m::NodeName> plain = plain_node(node)) {
    last_plain.emplace(given, *plain);
    return *plain;
  }
  const std::string name = m.evaluate("$name(" + node + ")");
  const std::optional<m::NodeName> parsed = m::parse_node_name(name);
  if (!parsed) throw std::invalid_argument("Not an array to load a routine into: " + name);
  return *parsed;
}

// The label passes $ZROUTINES, which saves asking for it.
void load_into_array(m::Frame& m, std::string_view routine, std::string_view reference,
                     std::string_view start, bool keep, std::string_view search_path) {
  const m::NodeName array = target_node(m, reference);
  std::optional<LoadedText> source;
  try {
    source = load_routine_text(m, routine, search_path);
  } catch (const std::exception&) {
    if (!keep) m.ref(array).kill();  // As it would be had the source been read.
    throw;
  }
  if (!source) {
    if (!keep) m.ref(array).kill();
    return;
  }
  const int64_t first = !start.empty() ? m::as_integer(start)
                        : keep         ? m::as_integer(m.ref(array).key_before()) + 1
                                       : 1;
  const auto store = [&] {
    m::SetBatch batch(m);
    const auto index_labels = [&] {
      for (const Label& label : source->labels)
        batch.set({"LTAGS", {label.name}}, m::Value(first + static_cast<int64_t>(label.line)).text());
    };
    // The index goes in the request that stores the lines, after the kill; into the array itself, after them.
    const bool indexes_itself = array.variable == "LTAGS";
    if (!indexes_itself) index_labels();
    batch.set_series(array, source->lines, '\n', first, !keep);
    if (indexes_itself) index_labels();
    batch.flush();
  };
  // The database takes a routine's lines in one commit for far less than an update each. A routine too
  // big for its buffers in one transaction is stored without one.
  if (array.variable.starts_with('^')) {
    try {
      return m.transaction(store);
    } catch (const m::Error& error) {
      if (!error.is("TRANS2BIG")) throw;
    }
  }
  store();
}

}  // namespace

M_ENTRY("^%SRCREAD", load_into_array);

}  // namespace hostlayer::srcread
