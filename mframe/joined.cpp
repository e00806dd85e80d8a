#include "mframe/joined.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace hostlayer::m {

Bytes bytes_of(std::string_view text) {
  Bytes bytes;
  for (const char c : text) bytes.set(static_cast<unsigned char>(c));
  return bytes;
}

std::optional<char> first_absent(const Bytes& bytes) {
  for (size_t c = 0; c < bytes.size(); ++c)
    if (!bytes.test(c)) return static_cast<char>(c);
  return std::nullopt;
}

char own_letter(std::span<const NodeName* const> nodes) {
  const auto is_own = [](std::string_view name, char letter) {
    return name.size() >= 2 && name[0] == letter &&
           (name.find_first_not_of("0123456789", 1) == name.npos ||
            (name.size() == 2 && std::string_view("cdfinpt").find(name[1]) != std::string_view::npos));
  };
  for (char letter = 'v';; letter = letter == 'z' ? 'a' : letter + 1)
    if (std::ranges::none_of(nodes,
                             [&](const NodeName* node) { return node && is_own(node->variable, letter); }))
      return letter;
}

void append_parts(std::vector<std::string_view>& parts, const NodeName& node) {
  if (node.environment) parts.emplace_back(*node.environment);
  parts.insert(parts.end(), node.subscripts.begin(), node.subscripts.end());
}

size_t part_count(const NodeName& node) { return node.subscripts.size() + (node.environment ? 1 : 0); }

std::string reference_to(const NodeName& node, std::span<const std::string> parts) {
  std::string text = node.variable;
  if (node.environment) {
    text = fmt::format("^|{}|{}", parts.front(), node.variable.substr(1));
    parts = parts.subspan(1);
  }
  return parts.empty() ? text : fmt::format("{}({})", text, fmt::join(parts, ","));
}

void append_shape(std::string& key, const NodeName& node) {
  key.append(node.variable).append(node.environment ? "|e" : "|");
  key.append(std::to_string(node.subscripts.size())).push_back(';');
}

}  // namespace hostlayer::m
