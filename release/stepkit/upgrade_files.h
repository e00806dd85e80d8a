// The upgrade files of a version: five global transfer files and the routine archives of the main and the
// compiled routine sets, each named after the version ("V40.GBL1"), in one directory.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "release/directory.h"

namespace hostlayer::release {

struct GlobalFile {
  std::string_view type;
  std::vector<std::string_view> specifications;  // In the dump routine's syntax, without their "^".
};

// ".GBL1" to ".GBL5", in the order in which they are written and loaded. The fifth is followed by the
// miscellaneous globals that the builder's operator chose.
extern const std::array<GlobalFile, 5> global_files;

inline constexpr std::string_view main_routines_type = ".RO1";
inline constexpr std::string_view compiled_routines_type = ".RO2";
inline constexpr std::string_view custom_routines_type = ".ZRO";

// The version name of the files: "V40" for 4, "V41" for 4.1; nothing for a version that has no upgrade
// files. `version` is the number as M writes it.
std::optional<std::string> version_name(std::string_view version);

// "/dir/" "V40" ".GBL1".
inline std::string upgrade_file(const std::string& directory, std::string_view version_name,
                                std::string_view type) {
  return directory_prefix(directory) + std::string(version_name) + std::string(type);
}

}  // namespace hostlayer::release
