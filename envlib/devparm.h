// %DEVPARM: VMS terminal and tape qualifiers ("ECHO/NOEDIT/WIDTH=81") as the runtime's device parameters.
//
// A qualifier is found wherever its text occurs in the upper-cased string; qualifiers that mean nothing
// here are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::devparm {

// One device parameter of USE: a keyword, with a value or with the M expression that gives its value.
struct Setting {
  std::string keyword;
  std::optional<std::string> value;
  bool value_is_code = false;

  bool operator==(const Setting&) const = default;
};
using Settings = std::vector<Setting>;

// The parameters for terminal qualifiers in upper case. Never empty: wrapping is always set.
Settings terminal_settings(std::string_view qualifiers);

// The tape operations for qualifiers in upper case, each a USE of its own, in the order they must run.
Settings tape_operations(std::string_view qualifiers);

// What closes one tape file and opens the next.
const Settings& next_tape_file();

// The argument of USE as M would write it: "0":(WIDTH=80:NOWRAP).
std::string use_argument(std::string_view device, const Settings& settings);

// USE of the device (0 for the principal device) with the terminal qualifiers, in any case. A terminator
// is an M expression, such as $C(13), and is evaluated in the caller's frame.
void use_terminal(m::Frame& m, const std::string& device, std::string_view qualifiers);

}  // namespace hostlayer::devparm
