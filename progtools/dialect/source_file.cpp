#include "progtools/dialect/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "base/files.h"
#include "envlib/pickrtn/search_path.h"
#include "progtools/srcread/source.h"

namespace hostlayer::dialect {

std::string source_path(const std::string& directory, const std::string& routine) {
  return srcread::find_source({directory}, routine, {".M", ".m"})
      .value_or(as_prefix(directory) + pickrtn::file_stem(routine) + ".m");
}

Source read_source(const std::string& path) {
  const auto file = FileDescriptor::open(path, O_RDONLY | O_NONBLOCK);
  if (!file) return {errno == ENOENT ? Source::State::missing : Source::State::not_opened};
  struct stat status;
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {Source::State::not_opened};
  Source source;
  char buffer[65536];
  while (const ssize_t count = read_some(file.get(), buffer, sizeof buffer)) {
    if (count < 0) throw_system_error("Cannot read " + path);
    source.contents.append(buffer, count);
  }
  return source;
}

}  // namespace hostlayer::dialect
