// A routine's source as the routine tools read it: found on the search path, read line by line, and
// loaded with a blank after each label, as %SRCREAD stores it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::srcread {

// The lines of a source file. A line ends at a line feed, or a carriage return and a line feed; the last
// one need not end. Any other byte is part of the line. Nothing when the file does not exist (or has
// just gone); throws std::runtime_error, naming the file, when it cannot be read or holds a line longer
// than the runtime's strings.
std::optional<std::vector<std::string>> read_lines(const std::string& file);

// The file that holds the source of the routine, in the first source directory of the search path that
// has one. `types` are tried in turn in each directory: ".M", then ".m", where both are wanted.
std::optional<std::string> find_source(const std::vector<std::string>& directories, std::string_view routine,
                                       const std::vector<std::string>& types);

// The source of the routine on the process's search path, of the type that the platform uses:
// ".M" where $$^%OSKIND() is true, else ".m".
std::optional<std::string> routine_source(m::Frame& m, std::string_view routine);

// A line as it is loaded: its first TAB a blank, or a blank added where a non-empty line has none.
std::string loaded_form(std::string_view line);
// The label of a loaded line, without its formal list; empty for a line without one.
std::string label_of(std::string_view loaded_line);

struct Label {
  std::string name;
  size_t line;  // From 0.
};

struct Loaded {
  std::vector<std::string> lines;
  std::vector<Label> labels;
};

// The lines up to the first whose label is %STOPLOD.
Loaded load(const std::vector<std::string>& lines);

// The routine's source, loaded; nothing when it has no source file.
std::optional<Loaded> load_routine(m::Frame& m, std::string_view routine);

}  // namespace hostlayer::srcread
