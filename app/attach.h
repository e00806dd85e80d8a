// Files as M devices, through the application's file opener %ATTACH and its line reader %FETCHLN.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

struct Attached {
  bool opened = false;
  std::string message;  // Why not, where the opener says.

  explicit operator bool() const { return opened; }
};

// Opens the file as the device of that name. `mode` is "READ" or "WRITE/NEWV", for example.
Attached attach_file(m::Frame& m, const std::string& file, const std::string& mode,
                     std::optional<int> timeout_seconds = {});

// Opens a terminal as the device of that name. `mode` is "WRITE", for example.
bool attach_terminal(m::Frame& m, const std::string& terminal, const std::string& mode);

// The next line of an open file; nothing at its end.
std::optional<std::string> fetch_line(m::Frame& m, const std::string& file);

}  // namespace hostlayer::app
