// The hand-over file of a background job: the parent's local variables as ZWRITE writes them, a node a
// line, for the job to take over. The runtime writes it, and this reads it back.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::bgstart {

// The longest line that the file holds. ZWRITE goes on in a new line at this length, and the reader
// joins the pieces again, so that a value of any length and any bytes arrives exactly.
inline constexpr size_t handover_record_size = 1 << 20;

// OPEN parameters of a new file with lines of that length, which only its owner may read.
const m::DeviceParameters& new_private_file();

// Writes every local variable that the entry sees, less `hidden`, to a new file that only its owner may
// read. False when the file does not open within a second. Leaves the current device as it was.
[[nodiscard]] bool write_handover(m::Frame& m, const std::string& path, const m::Frame::Names& hidden);

// Sets the nodes of the file in the entry's frame, all but those of ET, and removes the file. An alias
// gets a copy of its variable's nodes. Throws std::runtime_error, and sets nothing, when the file cannot
// be read or a line is no node.
void restore_handover(m::Frame& m, const std::string& path);

}  // namespace hostlayer::bgstart
