// %ENVPATH: logical names to directories and file names. An undefined name translates to "".
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::envpath {

using Given = std::optional<std::string>;

// The path less one trailing "/"; with a file, that, "/" and the file.
std::string build_path(std::string_view path, std::optional<std::string_view> file = {});

// Each is a directory or a setting, or with `file` a file in that directory.
std::string current_directory(m::Frame& m, const Given& file = {});
std::string home(m::Frame& m, const Given& file = {});
std::string kavu(m::Frame& m, const std::string& key, const Given& file = {});  // KAVU_key
std::string kav(m::Frame& m, const std::string& key, const Given& file = {});   // KAV_key

// A full file name. `directory` is a logical name or a path, and by default the current directory;
// a file that names its own directory keeps it.
std::string file(m::Frame& m, std::string name, Given directory = {});

// A subdirectory of `directory`, which is a logical name or a path.
std::string subdirectory(m::Frame& m, const std::string& directory, const std::string& name);

}  // namespace hostlayer::envpath
