// What the runtime's device list, ZSHOW "D", says of one device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer {

struct DeviceState {
  std::string name;
  std::string line;  // "/dev/pts/0 OPEN TERMINAL NOPAST NOESCA ...", or empty when it is not open.

  // Whether the line holds the word, such as "NOWRAP".
  bool shows(std::string_view word) const;
};

DeviceState device_state(m::Frame& m, const std::string& device);

// The width at which the file open as `device` wraps its lines, or past which it holds no line: 32767, or
// the width that it was opened with, as the runtime shows it (REC=). Nothing for any other device, for a
// file that was told more than its width and whether to wrap or stream, and for the principal device,
// whose $Y a caller may read.
std::optional<size_t> file_width(m::Frame& m, const std::string& device);

// Writes the lines, each with its line feed, to the current device, a file in which they start a line and
// stay below its width together: in one argument of a WRITE, since the runtime makes a system call of
// each. The file then holds what a WRITE ! after each line gives, and $X is 0 after; $Y counts one line.
void write_lines_at_once(m::Frame& m, std::string_view lines);

}  // namespace hostlayer
