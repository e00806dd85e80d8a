#include "dbtools/transfer_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hostlayer::transfer {

bool is_set_line(std::string_view line) { return line.size() >= 3 && to_upper(line.substr(0, 3)) == "TRA"; }

namespace {

// A line of the file as a message shows it: the operator's terminal would act on its control characters.
std::string shown_line(std::string_view line) {
  return std::ranges::none_of(line, is_control) ? std::string(line) : m::literal(line);
}

}  // namespace

m::NodeName node_of(m::Frame& m, std::string_view reference) {
  std::optional<m::NodeName> node;
  if (reference.size() <= longest_reference)
    node = m::parse_reference(reference, [&](std::string_view number) { return m.compute(number, "+", 0); });
  if (!node || !node->is_global() || node->environment)
    throw Malformed(fmt::format("Not a global reference: {}", shown_line(reference)));
  return std::move(*node);
}

FileLines::FileLines(const std::string& path) : file_(std::fopen(path.c_str(), "re")) {
  if (!file_) throw Malformed(fmt::format("Cannot read {}: {}", path, std::strerror(errno)));
}

FileLines::~FileLines() { std::fclose(file_); }

std::optional<std::string> FileLines::next() {
  char* buffer = nullptr;
  size_t size = 0;
  errno = 0;
  const ssize_t length = ::getline(&buffer, &size, file_);
  const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
  if (length < 0) {
    if (errno != 0) throw Malformed(fmt::format("Cannot read the transfer file: {}", std::strerror(errno)));
    return std::nullopt;
  }
  const bool has_end = length > 0 && buffer[length - 1] == '\n';
  return std::string(buffer, length - has_end);
}

std::optional<std::string> DeviceLines::next() {
  m_.use(device_);
  m::Input input = m_.read();
  if (input.at_end) return std::nullopt;
  return std::move(input.text);
}

std::string Reader::line_of_set() {
  std::optional<std::string> line = lines_.next();
  if (!line) throw Malformed("The transfer file ends before the end of a set");
  return std::move(*line);
}

std::optional<SetStart> Reader::next_set() {
  SetStart start{.header = lines_.next().value_or(""), .set_line = lines_.next().value_or("")};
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
