// One source line of the RTQ dialect: the classes of old constructs that it holds, and the line converted
// class by class.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progtools/dialect/rules.h"

namespace hostlayer::dialect {

// The names of the classes that the line holds, such as "$ZE" or "B 0", in collation order. None for a
// line that is already converted (it names KRX) or that is a comment.
std::vector<std::string_view> classify(std::string_view line);

struct ConvertedLine {
  std::string type;  // The classes, joined with ",".
  std::string line;
  bool rewrote = false;          // A rule rewrote it.
  bool needs_attention = false;  // A programmer must look at it.
};

// Nothing for a line without classes. Each class works on the line as the classes before it left it.
std::optional<ConvertedLine> convert_line(std::string_view line, const Platform& platform);

}  // namespace hostlayer::dialect
