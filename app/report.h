// Reports through the application's report driver LISTGEN.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

// DRV: produces the report `id` (RID) with the parameters `block` (%BLK), which name its file and what it
// is to show, as the report's definition has them.
void produce_report(m::Frame& m, const std::string& id, const std::string& block);

}  // namespace hostlayer::app
