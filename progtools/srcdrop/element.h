// The element of the routine search path that a directory names, for deleting a routine there only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hostlayer::srcdrop {

struct Element {
  std::string objects;  // Absolute, ending in "/".
  std::string sources;  // The one that matched.
};

// The first element of `zroutines` with a source directory that is `directory`, compared as absolute
// paths. Shared libraries and object libraries (".OLB") are passed over.
std::optional<Element> element_with_sources(std::string_view zroutines, std::string_view directory);

}  // namespace hostlayer::srcdrop
