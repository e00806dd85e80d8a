#include "envlib/instdir.h"

#include "app/oslayer.h"
#include "envlib/envpath.h"

namespace hostlayer::instdir {
namespace {

// Unlike envpath::build_path(), this never trims, and joins nothing to an empty path.
std::string build_path(std::string_view path, std::string_view file) {
  if (path.empty()) return "";
  return fmt::format("{}/{}", path, file == "PATH" ? "" : file);
}

}  // namespace

std::string directory(m::Frame& m, const std::string& logical_name, const std::optional<std::string>& file) {
  const std::string path = app::translate(m, logical_name, "");
  return file ? build_path(path, *file) : path;
}

std::string file(m::Frame& m, const std::string& logical_name, const std::string& file) {
  const std::string path = directory(m, replace_all(m::pieces(logical_name, "$", 1, 2), "$", "_"));
  return path.empty() ? "" : path + "/" + file;
}

M_ENTRY("BUILDPATH^%INSTDIR", build_path);

M_ENTRY("FILE^%INSTDIR", file);

M_ENTRY("CDIR^%INSTDIR",
        [](m::Frame& m) { return envpath::current_directory(m, m.local("FILENAME").find()); });

// The body of every directory label that takes a file name.
M_ENTRY("directory^%INSTDIR", [](m::Frame& m, const std::string& logical_name) {
  return directory(m, logical_name, m.local("FILENAME").find());
});

}  // namespace hostlayer::instdir
