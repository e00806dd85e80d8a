// File specifications as the application writes them, in Linux or in VMS form.
#pragma once

#include <string>

namespace hostlayer::standins {

struct FileSpec {
  std::string node;       // With its "::"; empty on this machine.
  std::string directory;  // Absolute, and ends in "/". It need not exist.
  std::string name;
  std::string type;  // With its dot.

  // Understands "NODE::" and "LOGICAL$NAME:" in front, and $VARIABLE anywhere.
  static FileSpec parse(std::string_view text, const std::string& current_directory);

  std::string path() const { return directory + name + type; }
};

}  // namespace hostlayer::standins
