// Tape drives, through the application's tape routines %TAPEON and %TAPEUNIT, and the dismount of
// %TAPEOFF.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::release::upgrade {

// The physical drive of a drive name, from the tape-unit table, also left in %NTDRV; nothing, with ER and
// RM set, when the name is not known.
std::optional<std::string> physical_drive(m::Frame& m, const std::string& drive);

// Dismounts the physical drive, and unloads the tape when KAV$MT_UNLOAD says so.
void dismount(m::Frame& m, const std::string& physical);

}  // namespace hostlayer::release::upgrade
