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

// VALID: why the specification is not valid, or nothing for a valid one. It sets ER and RM in the caller's
// variables.
std::optional<std::string> specification_error(m::Frame& m, const std::string& specification);

// OUTPUT: runs `callback`, an entry reference, for each node of the specification that has a value, with
// %NODE set to its reference and %DATA to its value, until the callback sets %STOP to 1.
void walk_nodes(m::Frame& m, const std::string& specification, const std::string& callback);

}  // namespace hostlayer::app
