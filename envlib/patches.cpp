// The patch relink of the start-up drivers: each X.M of the patch directory takes the place of routine X.

#include <filesystem>

#include "base/files.h"
#include "envlib/instdir.h"
#include "mframe/last_words.h"

namespace hostlayer {
namespace {

// The runtime compiles only files that end in ".m". The link is private to the process, since many start
// at once and need not be allowed to write to the patch directory, nor to the current one, where the
// runtime puts the object; $TEXT then reads from the object. (Its -object qualifier takes a "/" for the
// start of another qualifier, so the object's directory is made the current one instead.)
void link_under_another_name(m::Frame& m, const std::string& patch, const std::string& routine_file) {
  const TemporaryDirectory scratch;
  const std::string source = scratch.path() + "/" + routine_file + ".m";
  std::filesystem::create_symlink(std::filesystem::absolute(patch), source);
  const std::string current = m.special("$zdirectory");
  m.with_cleanup(
      [&] {
        m.set_special("$zdirectory", scratch.path());
        m.zlink(source, "-embed_source");
      },
      [&] {
        m.set_special("$zdirectory", current);
        std::filesystem::remove_all(scratch.path());
      });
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
