// Files and directories, for work that needs no M device. Failures are std::system_error, and name the file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostlayer {

// Throws the error in errno, as "`what`: reason".
[[noreturn]] void throw_system_error(const std::string& what);

// Owns an open file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  FileDescriptor& operator=(FileDescriptor other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~FileDescriptor();

  // open(2), closed on exec. Gives an invalid descriptor, with errno set, when that fails.
  static FileDescriptor open(const std::string& path, int flags, mode_t mode = 0666);

  explicit operator bool() const { return descriptor_ >= 0; }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The runtime's timers interrupt system calls; these two go on regardless. They fail as read(2) does.
ssize_t read_some(int descriptor, char* buffer, size_t size);
[[nodiscard]] bool write_all(int descriptor, std::string_view bytes);

// The whole file, or nothing (with errno set) when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
void write_file(const std::string& path, std::string_view contents);
// Writes a new file and renames it over `path`, so that nobody ever sees half of it. Keeps the mode.
void replace_file(const std::string& path, std::string_view contents);

bool file_exists(const std::string& path);
bool is_directory(const std::string& path);
// A file and not a directory, a device or the like; a link counts as what it leads to.
bool is_regular_file(const std::string& path);

// `directory` with exactly the "/" that makes it a prefix of its files' names. Empty stays empty.
std::string as_prefix(std::string_view directory);

// The names in a directory, in byte order. A directory that cannot be read has none.
std::vector<std::string> list_directory(const std::string& path);
// The paths that match a shell pattern, in byte order.
std::vector<std::string> matching_files(const std::string& pattern);

// A private directory under $TMPDIR that is removed, with all that it holds, on destruction.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace hostlayer
