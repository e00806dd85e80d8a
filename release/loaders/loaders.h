// The loaders of the release installers and the upgrade: routine archives into routine directories and
// global transfer files into the database, without any dialogue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::release {

// How a caller has the application's archive reader %ARCREAD take an archive: every routine ("A"), and
// the flags that the reader gives their meaning.
struct ArchiveReading {
  std::vector<int> flags;
};
inline const ArchiveReading upgrade_routines{{1, 1}};       // The main and customer files of the upgrade.
inline const ArchiveReading upgrade_compiled{{1, 0}};       // Its reload of the compiled routines.
inline const ArchiveReading installed_routines{{0, 1, 1}};  // A release or a pre-release.
inline const ArchiveReading archive_input{{0, 1}};          // %ARCHIN.

// Reads past the two header lines of the archive on the open device, has the archive reader load the
// rest into the directory, and closes the device. An error of either goes to the caller's trap, and the
// device then stays open.
void load_archive(m::Frame& m, const std::string& device, const std::string& directory,
                  const ArchiveReading& reading);
// The same for only the routines that are subscripts of the local array `list`, with %ARCHIN's flags.
void load_chosen_routines(m::Frame& m, const std::string& device, const std::string& directory,
                          const std::string& list);

// Loads every set of the transfer file, each node where its reference line says. On an error it shows
// the error on the principal device and stops; what it stored by then stays. Either way the file is
// closed. Returns the error, if there was one.
std::optional<std::string> feed_globals(m::Frame& m, const std::string& file);

}  // namespace hostlayer::release
