// Global specifications such as ^ABC(1,"x", or ^ABC("A":"Z",,2), as the stand-ins for the application's
// walker and dumper of globals read them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::standins {

// What a specification selects: the nodes whose first subscripts match its levels, one a level, and every
// node below them unless it ends with ")".
struct Selection {
  struct Level {
    std::optional<std::string> low, high;  // Neither: every subscript of the level. Both ends are in.
  };
  std::string global;
  std::vector<Level> levels;
  bool closed = false;
};

// "^ABC", "ABC(", "^ABC(1,"x"", "^ABC(1:5,,2)"; nothing for any other text.
std::optional<Selection> parse_selection(std::string_view text);

// Calls `visit` for each node of the selection that has a value, in collation order, until it returns
// false.
void for_each_node(m::Frame& m, const Selection& selection, const std::function<bool(const m::Ref&)>& visit);

}  // namespace hostlayer::standins
