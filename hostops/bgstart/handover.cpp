#include "hostops/bgstart/handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/files.h"

namespace hostlayer::bgstart {
namespace {

// The parent's ET never reaches a job: it is the flag of the job's restore loop, under NEW.
constexpr std::string_view unhanded_variable = "ET";

// The node of one whole line; nothing for a line that is not one, or only the start of one.
std::optional<HandedNode> parse_line(std::string_view text) {
  auto name = m::take_node_name(text);
  if (!name || name->is_global() || !take_prefix(text, "=")) return std::nullopt;
  auto value = m::take_literal(text);
  if (!value || !text.empty()) return std::nullopt;
  return HandedNode{std::move(*name), std::move(*value)};
}

// Every line of ZWRITE begins with a name. Where a line was cut after a whole term of its value, the
// piece that follows begins with what continues the value instead: "_", a quote, a digit or a point.
bool begins_a_line(std::string_view piece) {
  return !piece.empty() && (piece.front() == '%' || is_letter(piece.front()));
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

void restore_handover(m::Frame& m, const std::string& path) {
  const auto contents = read_file(path);
  if (!contents) throw_system_error("Cannot read the hand-over file " + path);
  std::vector<HandedNode> nodes;
  HandoverReader reader(*contents);
  while (auto node = reader.next())
    if (node->name.variable != unhanded_variable) nodes.push_back(std::move(*node));
  for (const HandedNode& node : nodes) m.ref(node.name).set(node.value);
  if (::unlink(path.c_str()) != 0) throw_system_error("Cannot remove the hand-over file " + path);
}

}  // namespace hostlayer::bgstart
