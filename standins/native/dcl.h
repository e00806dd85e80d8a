// The DCL command texts that the system still builds, as the stand-in of %OSLAYER takes them. They never
// reach the shell: each is written to DCL.LOG in the spool directory, since most of them mean nothing on
// this machine; DEL, PURGE and SET PROT are done to the files, and DIR answers whether there are files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::standins {

// Records and carries out a DCL text, and returns its status as VMS would: odd for success. Nothing for
// any other text.
std::optional<int64_t> run_dcl(m::Frame& m, std::string_view command);

}  // namespace hostlayer::standins
