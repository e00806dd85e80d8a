// A routine's source as the routine tools read it: found on the search path, read line by line, and
// loaded with a blank after each label, as %SRCREAD stores it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::srcread {

// The file that holds the source of the routine, in the first source directory of the search path that
// has one. `types` are tried in turn in each directory: ".M", then ".m", where both are wanted.
std::optional<std::string> find_source(const std::vector<std::string>& directories, std::string_view routine,
                                       const std::vector<std::string>& types);

struct Label {
  std::string name;
  size_t line;  // From 0.
};

struct Loaded {
  std::vector<std::string> lines;
  std::vector<Label> labels;
};

// The routine's source on the process's search path, of the type that the platform uses (".M" where
// $$^%OSKIND() is true, else ".m"), loaded up to the first line whose label is %STOPLOD: a TAB that parts
// a label from the body becomes a blank, and a non-empty line with nothing after its label gets one at
// its end; blanks in the line start, and all the rest, stay. The platform is asked once in a process, and
// the search path is read afresh only when $ZROUTINES has changed. Nothing when the routine has no source
// file. Throws std::runtime_error, naming the file, when it cannot be read or holds a line longer than
// the runtime's strings.
// A routine that is compiled again from what was loaded needs all of its lines: `Extent::whole` reads past
// %STOPLOD.
enum class Extent { to_stop_line, whole };
std::optional<Loaded> load_routine(m::Frame& m, std::string_view routine,
                                   Extent extent = Extent::to_stop_line);

// The same as one text: each line followed by a line feed, which no line holds.
struct LoadedText {
  std::string lines;
  std::vector<Label> labels;
};
// `zroutines` is the process's $ZROUTINES.
std::optional<LoadedText> load_routine_text(m::Frame& m, std::string_view routine,
                                            std::string_view zroutines);

}  // namespace hostlayer::srcread
