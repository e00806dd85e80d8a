#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace hostlayer {

void throw_system_error(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

FileDescriptor::~FileDescriptor() {
  const int pending_error = errno;
  if (descriptor_ >= 0) ::close(descriptor_);
  errno = pending_error;
}

FileDescriptor FileDescriptor::open(const std::string& path, int flags, mode_t mode) {
  return FileDescriptor(TEMP_FAILURE_RETRY(::open(path.c_str(), flags | O_CLOEXEC, mode)));
}

ssize_t read_some(int descriptor, char* buffer, size_t size) {
  return TEMP_FAILURE_RETRY(::read(descriptor, buffer, size));
}

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(::write(descriptor, bytes.data(), bytes.size()));
    if (written < 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

std::optional<std::string> read_file(const std::string& path) {
  const auto file = FileDescriptor::open(path, O_RDONLY);
  if (!file) return std::nullopt;
  std::string contents;
  char buffer[16384];
  while (const ssize_t count = read_some(file.get(), buffer, sizeof buffer)) {
    if (count < 0) return std::nullopt;
    contents.append(buffer, count);
  }
  return contents;
}

void write_file(const std::string& path, std::string_view contents) {
  const auto file = FileDescriptor::open(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file || !write_all(file.get(), contents)) throw_system_error("Cannot write " + path);
}

void replace_file(const std::string& path, std::string_view contents) {
  std::error_code ignored;
  const std::string resolved = std::filesystem::canonical(path, ignored);
  const std::string& target = resolved.empty() ? path : resolved;  // A symbolic link stays one.
  const std::string draft = target + ".new" + std::to_string(::getpid());
  ::unlink(draft.c_str());

  struct stat old;
  const bool existed = ::stat(target.c_str(), &old) == 0;
  const auto file = FileDescriptor::open(draft, O_WRONLY | O_CREAT | O_EXCL, existed ? 0600 : 0666);
  const bool replaced = file && write_all(file.get(), contents) &&
                        (!existed || ::fchmod(file.get(), old.st_mode & 07777) == 0) &&
                        ::fdatasync(file.get()) == 0 && ::rename(draft.c_str(), target.c_str()) == 0;
  if (replaced) return;
  const int error = errno;
  ::unlink(draft.c_str());
  errno = error;
  throw_system_error("Cannot write " + path);
}

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool is_directory(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_regular_file(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string as_prefix(std::string_view directory) {
  return std::string(directory) + (directory.empty() || directory.ends_with('/') ? "" : "/");
}

std::vector<std::string> list_directory(const std::string& path) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(path.c_str()), ::closedir);
  if (!directory) return names;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> matching_files(const std::string& pattern) {
  glob_t found{};
  const std::unique_ptr<glob_t, void (*)(glob_t*)> owner(&found, ::globfree);
  if (::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) != 0) return {};
  std::vector<std::string> paths(found.gl_pathv, found.gl_pathv + found.gl_pathc);
  std::ranges::sort(paths);
  return paths;
}

TemporaryDirectory::TemporaryDirectory() : path_(std::filesystem::temp_directory_path() / "hl.XXXXXX") {
  if (::mkdtemp(path_.data()) == nullptr) throw_system_error("Cannot create " + path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace hostlayer
