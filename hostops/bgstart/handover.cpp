#include "hostops/bgstart/handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace hostlayer::bgstart {
namespace {

struct HandedNode {
  m::NodeName name;
  std::string value;
  // An alias, which ZWRITE writes as *name=other: the variable whose nodes this one has too, and no value.
  std::optional<std::string> same_as;
};

// The nodes of a hand-over file, in the order of its lines.
class HandoverReader {
 public:
  explicit HandoverReader(std::string_view contents) : rest_(contents) {}

  // The next node; nothing at the end. Throws std::runtime_error for a line that is no local's node.
  std::optional<HandedNode> next();

 private:
  std::string_view take_record();
  std::string take_line();

  std::string_view rest_;
  int line_number_ = 0;
};

// The parent's ET never reaches a job: it is the flag of the job's restore loop, under NEW.
constexpr std::string_view unhanded_variable = "ET";

// The node of one whole line; nothing for a line that is not one, or only the start of one. A line that
// ZWRITE marks " ;*" is of a variable that is known by a further name as well.
std::optional<HandedNode> parse_line(std::string_view text) {
  const bool is_alias = take_prefix(text, "*");
  auto name = m::take_node_name(text);
  if (!name || name->is_global() || !take_prefix(text, "=")) return std::nullopt;
  HandedNode node{std::move(*name), {}, {}};
  if (is_alias) {
    const auto variable = m::take_node_name(text);
    if (!variable || variable->is_global() || !variable->subscripts.empty()) return std::nullopt;
    node.same_as = variable->variable;
  } else {
    auto value = m::take_literal(text);
    if (!value) return std::nullopt;
    node.value = std::move(*value);
  }
  take_prefix(text, " ;*");
  if (!text.empty()) return std::nullopt;
  return node;
}

// Every line of ZWRITE begins with a name or, for an alias, "*". Where a line was cut after a whole term
// of its value, the piece that follows begins with what continues it: "_", a quote, a digit, a point or
// the blank of " ;*".
bool begins_a_line(std::string_view piece) {
  return !piece.empty() && (piece.front() == '%' || piece.front() == '*' || is_letter(piece.front()));
}

std::string_view HandoverReader::take_record() {
  const size_t end = rest_.find('\n');
  const std::string_view record = rest_.substr(0, end);
  rest_.remove_prefix(end == rest_.npos ? rest_.size() : end + 1);
  return record;
}

std::string HandoverReader::take_line() {
  ++line_number_;
  std::string_view record = take_record();
  std::string line(record);
  while (record.size() == handover_record_size && !rest_.empty() &&
         (!parse_line(line) || !begins_a_line(rest_)))
    line += record = take_record();
  return line;
}

std::optional<HandedNode> HandoverReader::next() {
  if (rest_.empty()) return std::nullopt;
  const int first_line = line_number_ + 1;
  auto node = parse_line(take_line());
  if (!node)
    throw std::runtime_error(fmt::format("Line {} of the hand-over file is no variable", first_line));
  return node;
}

}  // namespace

const m::DeviceParameters& new_private_file() {
  static const m::DeviceParameters parameters{
      "newversion", {"recordsize", handover_record_size}, {"owner", "rw"}, {"group", ""}, {"world", ""}};
  return parameters;
}

bool write_handover(m::Frame& m, const std::string& path, const m::Frame::Names& hidden) {
  const std::string previous = m.special("$io");
  bool opened = false;
  // A missing directory is an error rather than a timeout.
  if (m.attempt([&] { opened = m.try_open(path, new_private_file(), std::chrono::seconds(1)); }) || !opened)
    return false;
  m.use(path);
  m.scope([&] {
    m.hide(hidden);
    m.zwrite_all();
  });
  m.close(path);
  m.use(previous);
  return true;
}

void restore_handover(m::Frame& m, const std::string& path) {
  const auto contents = read_file(path);
  if (!contents) throw_system_error("Cannot read the hand-over file " + path);
  std::vector<HandedNode> nodes, aliases;
  HandoverReader reader(*contents);
  while (auto node = reader.next())
    if (node->name.variable != unhanded_variable)
      (node->same_as ? aliases : nodes).push_back(std::move(*node));
  for (const HandedNode& node : nodes) m.ref(node.name).set(node.value);
  for (const HandedNode& alias : aliases) m.ref(alias.name).merge_from(m.local(*alias.same_as));
  if (::unlink(path.c_str()) != 0) throw_system_error("Cannot remove the hand-over file " + path);
}

}  // namespace hostlayer::bgstart
