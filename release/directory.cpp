#include "release/directory.h"

#include "base/files.h"

namespace hostlayer::release {

bool is_vms_directory(std::string_view directory) {
  return directory.ends_with(']') || directory.ends_with(':');
}

std::string directory_prefix(std::string_view directory) {
  return is_vms_directory(directory) ? std::string(directory) : as_prefix(directory);
}

}  // namespace hostlayer::release
