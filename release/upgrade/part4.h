// The last part of the version upgrade, %MIGRAT3: its stages, and how they end the run.
#pragma once

#include <span>

#include "release/upgrade/engine.h"

namespace hostlayer::release::upgrade {

// The stages of part 4 from its top to the end of the run, each with its M label in %MIGRAT3: the
// pre-conversion program, TBLDEL, the table reloads (DBTBL, FUN, MENU, STBL, TRN, UTBL), the load check
// CUS0, the customer globals CUSGI, and STATUS.
std::span<const Stage> chain_stages();

// The stages that close a run after the customer globals, in order: the backup pause, the conversion
// programs (which go on into the data-dictionary rebuild) and the post tasks.
std::span<const Stage> closing_stages();

// The stage STATUS^%MIGRAT3, the last of the chain: the end of the run.
Next status_stage(m::Frame& m);

}  // namespace hostlayer::release::upgrade
