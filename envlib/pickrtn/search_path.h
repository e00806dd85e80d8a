// The routine search path, $ZROUTINES, read as the runtime reads it, and the names of routine files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::pickrtn {

enum class FileKind { source, object };

// ".m" or ".o".
std::string_view file_type(FileKind kind);

// One element of the path: "objects", "objects(sources ...)", "objects*(...)" or "library.so".
struct PathElement {
  std::string objects;               // A directory, or a shared library.
  std::vector<std::string> sources;  // "objects" itself when the element has no parentheses.
  bool is_library = false;           // Its routines are in no directory.
};

// The elements in order. Environment variables in a name ("$HOME/r") are expanded, as the runtime
// does. Blanks separate the elements, and the sources within parentheses; text that the runtime would
// refuse is read as far as it makes sense.
std::vector<PathElement> parse_search_path(std::string_view zroutines);

// The directories that hold files of the kind, in search order, as the path writes them. An empty path
// is the current directory, "". Shared libraries hold no files and are left out.
std::vector<std::string> directories(std::string_view zroutines, FileKind kind);

// The file name of a routine without its type: "%ABC" is in "_ABC.m".
std::string file_stem(std::string_view routine);
// The routine of a file stem: "_ABC" is "%ABC".
std::string routine_of_stem(std::string_view stem);

}  // namespace hostlayer::pickrtn
