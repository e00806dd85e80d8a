#include "mframe/joined.h"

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

}  // namespace hostlayer::m
