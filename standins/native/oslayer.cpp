// Stand-in for %OSLAYER, the application's operating-system function library.

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "base/files.h"
#include "mframe/frame.h"
#include "standins/native/dcl.h"
#include "standins/native/file_spec.h"

namespace hostlayer::standins {
namespace {

constexpr int64_t block_size = 512;

int64_t run_command(m::Frame& m, const std::string& command) {
  if (trim(command).empty()) return 0;  // ZSYSTEM would start an interactive shell.
  if (const auto status = run_dcl(m, command)) return *status;
  return m.zsystem(command);
}

std::optional<dev_t> device_of(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? std::optional(status.st_dev) : std::nullopt;
}

// A disk is known by the directory where it is mounted.
std::string mount_point(const std::string& directory) {
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::weakly_canonical(directory, ignored);
  while (path.has_relative_path() && (!device_of(path) || device_of(path) == device_of(path.parent_path())))
    path = path.parent_path();
  return path;
}

std::string parse(const std::string& text, const std::string& part, const std::string& current_directory) {
  const FileSpec spec = FileSpec::parse(text, current_directory);
  if (part.empty()) return spec.node + spec.path();
  if (part == "NODE") return spec.node;
  if (part == "DEVICE") return spec.node.empty() ? mount_point(spec.directory) : spec.node;
  if (part == "DIRECTORY") return spec.directory;
  if (part == "NAME") return spec.name;
  if (part == "TYPE") return spec.type;
  return "";
}

int delete_files(const std::string& text, const std::string& current_directory) {
  const FileSpec spec = FileSpec::parse(text, current_directory);
  if (!spec.node.empty()) return 0;
  int count = 0;
  for (const std::string& file : matching_files(spec.path())) count += ::unlink(file.c_str()) == 0;
  return count;
}

m::Value file_information(const std::string& file, const std::string& item) {
  struct stat status;
  if (item != "ALQ" || ::stat(file.c_str(), &status) != 0) return "";
  return (status.st_size + block_size - 1) / block_size;
}

int device_class(const std::string& device, const std::string& principal) {
  constexpr int file = 1, tape = 2, terminal = 66;
  if (device == principal || device == "0") return terminal;
  if (device.starts_with("/dev/tty") || device.starts_with("/dev/pts/")) return terminal;
  const bool is_tape = device.starts_with("/dev/st") || device.starts_with("/dev/nst");
  return is_tape && is_digit(device.back()) ? tape : file;
}

m::Value device_information(const std::string& device, const std::string& item,
                            const std::string& principal) {
  if (item == "DEVCLASS") return device_class(device, principal);
  struct statvfs disk;
  if (item != "FREEBLOCKS" || ::statvfs(device.c_str(), &disk) != 0) return "";
  return disk.f_bavail * disk.f_frsize / block_size;
}

std::string node_name() {
  utsname machine;
  return ::uname(&machine) == 0 ? before(machine.nodename, ".") : "";
}

bool is_process_id(const std::string& text) {
  return is_digits(text) && m::is_true(text) && m::as_integer(text) <= std::numeric_limits<pid_t>::max();
}

std::string process_information(const std::string& pid, const std::string& item) {
  struct stat status;
  if (item != "USERNAME" || !is_process_id(pid) || ::stat(("/proc/" + pid).c_str(), &status) != 0) return "";
  const passwd* owner = ::getpwuid(status.st_uid);
  return owner ? owner->pw_name : std::to_string(status.st_uid);
}

bool may_signal(const std::string& pid) {
  return is_process_id(pid) && ::kill(static_cast<pid_t>(m::as_integer(pid)), 0) == 0;
}

std::string image_name(const std::string& pid) {
  if (!is_process_id(pid)) return "";
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/" + pid + "/exe", ignored).filename();
}

}  // namespace

M_ENTRY("SYS^%OSLAYER", run_command);
M_ENTRY("PARSE^%OSLAYER", parse);
M_ENTRY("DELETE^%OSLAYER", delete_files);
M_ENTRY("FILE^%OSLAYER", file_information);
M_ENTRY("GETDVI^%OSLAYER", device_information);
M_ENTRY("NODENAM^%OSLAYER", node_name);
M_ENTRY("GETJPI^%OSLAYER", process_information);
M_ENTRY("PS^%OSLAYER", may_signal);
M_ENTRY("IMAGENM^%OSLAYER", image_name);
M_ENTRY("INTRACT^%OSLAYER", [] { return ::isatty(STDIN_FILENO) == 1; });
M_ENTRY("RTB^%OSLAYER", trim_right);

}  // namespace hostlayer::standins
