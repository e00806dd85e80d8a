// Directories as the release tools take them from the operator or from a logical name: a Linux directory,
// or one written as VMS writes it.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::release {

// "DKA0:[REL]", or a logical name used as a directory, "REL$DISK:".
bool is_vms_directory(std::string_view directory);

// The directory as the first part of its files' names: a Linux directory with its final "/", whether it
// was given one or not, and a VMS directory as it stands.
std::string directory_prefix(std::string_view directory);

}  // namespace hostlayer::release
