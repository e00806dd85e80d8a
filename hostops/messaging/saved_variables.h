// Local variables saved into a global, one global node for each local node, and put back in the same or
// another process. Deferred work carries the variables of the process that queues it this way.
//
// Under a stem such as ^X(1, the last subscript of each saved node is the local reference written out:
// ABC for an unsubscripted variable, ABC(1,"x") for a node, where a canonical number stands bare and any
// other subscript stands in quotes with its own quotes doubled.
#pragma once

#include "mframe/frame.h"

namespace hostlayer::saved_variables {

// DO ^%VARSTOW: saves the variables that %V names ("" all of them) under the prefix %GLO.
void save(m::Frame& m);
// DO ^%VARBACK: sets the variables saved under the prefix %GLO. It kills none.
void restore(m::Frame& m);

}  // namespace hostlayer::saved_variables
