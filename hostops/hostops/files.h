// File operations of the host: listing, copying, appending and deleting.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::hostops {

// Deletes the files, separated by commas, of `directory` (a logical name or a path; by default where
// their names say). A ";version" is dropped; wildcards keep their meaning. Nothing tells what was deleted.
void delete_files(m::Frame& m, const std::string& files, const std::string& directory = "");

}  // namespace hostlayer::hostops
