// Finding and reading the source file of a selected routine.
#pragma once

#include <string>

namespace hostlayer::dialect {

// The routine's ".M" file in the directory, or else its ".m" file, whichever is a plain file; else the
// name of the ".m" file. A "%" routine's file begins with "_".
std::string source_path(const std::string& directory, const std::string& routine);

struct Source {
  enum class State { read, missing, not_opened } state = State::read;
  std::string contents;
};

// Reads the whole file at once. Anything but a plain file, a FIFO say, is not opened, so nothing waits
// for a writer. A failure in the middle of the file throws std::system_error.
Source read_source(const std::string& path);

}  // namespace hostlayer::dialect
