// The name of a variable's node as data, and its written form. Reading one never evaluates anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::m {

struct NodeName {
  std::string variable;  // "ABC", or "^ABC" for a global.
  std::vector<std::string> subscripts;
  std::optional<std::string> environment;  // The global directory of an extended reference.

  bool is_global() const { return variable.starts_with('^'); }
  // As $NAME writes it: ^|"gld"|ABC(1,"x"_$C(9)).
  std::string text() const;

  bool operator==(const NodeName&) const = default;
};

// Reads what text() writes. Nothing for any other text, such as one with a variable or a function in it.
std::optional<NodeName> parse_node_name(std::string_view text);

// These read from the front of `text` and leave the rest in it; after a failure it is unspecified.
std::optional<NodeName> take_node_name(std::string_view& text);
// A value as literal() or ZWRITE writes it.
std::optional<std::string> take_literal(std::string_view& text);

}  // namespace hostlayer::m
