// Modes of the current device that screen output depends on, set for a while and then put back.
#pragma once

#include "mframe/frame.h"

namespace hostlayer::scrnesc {

// The runtime breaks a line that reaches the device's width, even inside an escape sequence, and counts
// every byte as a column. Within the block it does not; the terminal's own wrap stays as it was.
void without_wrapping(m::Frame& m, const m::Frame::Block& block);

// Within the block, a read of the terminal ends with a whole escape sequence in $ZB, which is not echoed.
void with_escape_processing(m::Frame& m, const m::Frame::Block& block);

}  // namespace hostlayer::scrnesc
