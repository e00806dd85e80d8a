// %INSTDIR: the well-known directories of an installation.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::instdir {

// The directory that a logical name ("KAVU_MRTNS") stands for, or a file in it; empty, also with a file,
// when the name is undefined. The file "PATH" gives the directory with a "/" behind it.
std::string directory(m::Frame& m, const std::string& logical_name,
                      const std::optional<std::string>& file = {});

// A file in the directory of a logical name that may be in VMS form ("KAVU$SPOOL"); empty when the name
// is undefined.
std::string file(m::Frame& m, const std::string& logical_name, const std::string& file);

}  // namespace hostlayer::instdir
