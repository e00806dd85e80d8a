// The patch relink of the start-up drivers: each X.M of the patch directory takes the place of routine X.

#include <filesystem>

#include "base/files.h"
#include "envlib/instdir.h"
#include "mframe/last_words.h"

namespace hostlayer {
namespace {

// The runtime compiles only files that end in ".m". The link is private to the process, since many start
// at once and need not be allowed to write to the patch directory, nor to the current one, where the
// object would go by default; $TEXT then reads from the object.
void link_under_another_name(m::Frame& m, const std::string& patch, const std::string& routine_file) {
  const TemporaryDirectory scratch;
  const std::string stem = scratch.path() + "/" + routine_file;
  std::filesystem::create_symlink(std::filesystem::absolute(patch), stem + ".m");
  m.with_cleanup([&] { m.zlink(stem + ".m", fmt::format("-embed_source -object={}.o", stem)); },
                 [&] { std::filesystem::remove_all(scratch.path()); });
}

void link_patches(m::Frame& m) {
  const std::string directory = as_prefix(instdir::directory(m, "KAVU_PRTNS"));
  if (directory.empty()) return;
  for (const std::string& file : list_directory(directory)) {
    if (!file.ends_with(".M") || file.starts_with('.')) continue;
    const std::string name = file.substr(0, file.size() - 2);
    if (file_exists(directory + name + ".m"))
      m.zlink(directory + name);
    else
      link_under_another_name(m, directory + file, name);
  }
}

}  // namespace

M_ENTRY("PATCH^PROCBOOT", [](m::Frame& m) {
  m::report_untrapped_error_at_exit();  // The drivers clear the error trap just before they come here.
  link_patches(m);
});

}  // namespace hostlayer
