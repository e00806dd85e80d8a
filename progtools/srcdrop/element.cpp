#include "progtools/srcdrop/element.h"

#include "base/text.h"
#include "envlib/pickrtn/routine_files.h"
#include "envlib/pickrtn/search_path.h"

namespace hostlayer::srcdrop {

std::optional<Element> element_with_sources(std::string_view zroutines, std::string_view directory) {
  if (directory.empty()) return std::nullopt;
  const std::string wanted = pickrtn::absolute_directory(directory);
  for (const pickrtn::PathElement& element : pickrtn::parse_search_path(zroutines)) {
    if (element.is_library || contains(element.objects, ".OLB")) continue;
    for (const std::string& sources : element.sources)
      if (pickrtn::absolute_directory(sources) == wanted)
        return Element{pickrtn::absolute_directory(element.objects), wanted};
  }
  return std::nullopt;
}

}  // namespace hostlayer::srcdrop
