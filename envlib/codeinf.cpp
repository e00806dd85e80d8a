#include "envlib/codeinf.h"

#include <sys/stat.h>

#include "base/files.h"
#include "envlib/pickrtn/search_path.h"

namespace hostlayer::codeinf {
namespace {

using pickrtn::FileKind;

bool is_file(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool has_file(std::string_view zroutines, const std::string& stem, FileKind kind) {
  const std::string name = stem + std::string(pickrtn::file_type(kind));
  for (const std::string& directory : pickrtn::directories(zroutines, kind))
    if (is_file(directory.empty() ? name : as_prefix(directory) + name)) return true;
  return false;
}

}  // namespace

bool routine_exists(std::string_view reference, std::string_view zroutines) {
  const std::string routine = contains(reference, "^") ? after(reference, "^") : std::string(reference);
  if (!pickrtn::is_routine_name(routine)) return false;
  const std::string stem = pickrtn::file_stem(routine);
  return has_file(zroutines, stem, FileKind::source) || has_file(zroutines, stem, FileKind::object);
}

bool routine_exists(m::Frame& m, std::string_view reference) {
  return routine_exists(reference, m.special("$zroutines"));
}

M_ENTRY("VALID^%CODEINF", [](std::string_view reference, std::string_view zroutines) {
  return routine_exists(reference, zroutines);
});

}  // namespace hostlayer::codeinf
