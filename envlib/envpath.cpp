#include "envlib/envpath.h"

#include "app/oslayer.h"

namespace hostlayer::envpath {
namespace {

// A bare translation keeps its trailing "/".
std::string with_file(std::string directory, const Given& file) {
  return file ? build_path(directory, file) : directory;
}

std::string family(m::Frame& m, const std::string& prefix, const std::string& key, const Given& file) {
  return with_file(app::translate(m, prefix + "_" + key), file);
}

std::string path_of(m::Frame& m, const std::string& directory, const std::string& mode) {
  const std::string translation = app::translate(m, directory, mode);
  return translation.empty() ? directory : translation;
}

}  // namespace

std::string build_path(std::string_view path, std::optional<std::string_view> file) {
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string built;
  built.reserve(path.size() + (file ? 1 + file->size() : 0));
  built.append(path);
  if (file) built.append("/").append(*file);
  return built;
}

std::string current_directory(m::Frame& m, const Given& file) {
  return build_path(m.special("$zdirectory"), file);
}

std::string home(m::Frame& m, const Given& file) { return with_file(app::translate(m, "HOME", ""), file); }

std::string kavu(m::Frame& m, const std::string& key, const Given& file) {
  return family(m, "KAVU", key, file);
}

std::string kav(m::Frame& m, const std::string& key, const Given& file) {
  return family(m, "KAV", key, file);
}

std::string file(m::Frame& m, std::string name, Given directory) {
  if (name.find_first_of("/$") != name.npos) {
    directory = app::file_part(m, name, "DIRECTORY");
    name = app::file_part(m, name, "NAME") + app::file_part(m, name, "TYPE");
  }
  if (!directory) return current_directory(m, name);
  if (directory->starts_with('$')) directory = directory->substr(1, 98);
  return build_path(path_of(m, *directory, ""), name);
}

std::string subdirectory(m::Frame& m, const std::string& directory, const std::string& name) {
  return build_path(path_of(m, directory, "1"), name);
}

M_ENTRY("BLDPATH^%ENVPATH", [](std::string_view path, bool has_file, std::string_view file) {
  return build_path(path, has_file ? std::optional(file) : std::nullopt);
});

M_ENTRY("CDIR^%ENVPATH", [](m::Frame& m) { return current_directory(m, m.local("FILE").find()); });

M_ENTRY("HOME^%ENVPATH", [](m::Frame& m) { return home(m, m.local("FILE").find()); });

M_ENTRY("DEVICE^%ENVPATH", [](m::Frame& m, const std::string& directory) -> std::string {
  const Given key = m.local("KEY").find();
  if (!key) return "";
  // The environment's directory is parsed as one, whether or not its setting ends in "/".
  const std::string part =
      app::file_part(m, directory.empty() ? kavu(m, "DIR", std::string()) : directory, *key);
  return key == "NODE" ? before(part, "::") : part;
});

M_ENTRY("FILE^%ENVPATH", [](m::Frame& m) {
  const Given name = m.local("FILE").find();
  return name ? file(m, *name, m.local("DIR").find()) : "";
});

// Also the body of KAV, KAVU and SYS.
M_ENTRY("GENERIC^%ENVPATH", [](m::Frame& m, const std::string& prefix) {
  const Given key = m.local("KEY").find();
  return key ? family(m, prefix, *key, m.local("FILE").find()) : "";
});

M_ENTRY("SUBDIR^%ENVPATH", [](m::Frame& m) -> std::string {
  const Given directory = m.local("DIR").find();
  if (!directory) return "";
  const Given name = m.local("SUB").find();
  return name ? subdirectory(m, *directory, *name) : app::translate(m, *directory);
});

}  // namespace hostlayer::envpath
