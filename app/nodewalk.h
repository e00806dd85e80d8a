// Global specifications such as ^ABC(1,"x", through the application's global-reference routine %NODEWALK.
#pragma once

#include <string>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::app {

struct CheckedSpecification {
  bool valid = false;
  std::string depth;  // %DEPTH: 2 for a specification that names one node.
  std::string text;   // %G: the specification in the form to use.
};

// GPVER, which takes %G and sets ER, %DEPTH and %G in the caller's variables.
CheckedSpecification check_specification(m::Frame& m, const std::string& specification);

// GPMAIN: the subscripts of the text after the first "(" of the specification, one a level; nothing when
// they are not valid. It takes %GLOB and %X and sets %LOW and %START in the caller's variables.
std::optional<std::vector<std::string>> specification_subscripts(m::Frame& m,
                                                                 const std::string& specification);

}  // namespace hostlayer::app
