// %CODEINF: questions about routines. Which exist on the search path, which follow one another, which
// are linked into the process, and relinking them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::codeinf {

// Whether the routine, or the routine of a reference "label^routine", has a source or an object file in
// the search path `zroutines`, as the file system stands now. False for what is no routine name.
bool routine_exists(std::string_view reference, std::string_view zroutines);
// The same in the process's own $ZROUTINES.
bool routine_exists(m::Frame& m, std::string_view reference);

// The routines linked into the process, in the runtime's order.
std::vector<std::string> linked_routines(m::Frame& m);

// Links each linked routine again from its file, with the process's compile qualifiers; with
// `except_percent`, not those whose names begin with "%". One that cannot be linked is passed over.
void relink(m::Frame& m, bool except_percent);

}  // namespace hostlayer::codeinf
