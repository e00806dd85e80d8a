// %CODEINF: questions about routines. Which exist on the search path, which follow one another, which
// are linked into the process, and relinking them.
#pragma once

#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::codeinf {

// Whether the routine, or the routine of a reference "label^routine", has a source or an object file in
// the search path `zroutines`, as the file system stands now. False for what is no routine name.
bool routine_exists(std::string_view reference, std::string_view zroutines);
// The same in the process's own $ZROUTINES.
bool routine_exists(m::Frame& m, std::string_view reference);

}  // namespace hostlayer::codeinf
