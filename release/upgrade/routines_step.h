// The work of the upgrade's routine replacement: the customer's own routines (names that begin with "Z")
// are saved into a routine file, the main and the compiled routine sets are deleted, the new sets are
// loaded from the upgrade's archives, a DCL procedure that compiles the compiled set is written and
// submitted, and the customer routines are loaded back.
#pragma once

#include <string>
#include <vector>

#include "base/command.h"
#include "mframe/frame.h"

namespace hostlayer::release::upgrade {

enum class Saved {
  written,
  kept,        // The routines it was written from are being deleted: the file stays as it is.
  not_opened,  // Within two seconds.
};

// Writes the customer routines of the search path into a new routine file, described "Custom routine
// output". Once the routine deletion has begun, a file that exists is never written again. A routine that
// cannot be written is an error, raised before anything has been deleted.
Saved save_customer_routines(m::Frame& m, const std::string& file);

enum class RoutineSet { main, compiled, customer };

// The commands that delete the sources and objects of the main (KAVU_MRTNS, KAVU_MOBJ) or the compiled
// set (KAVU_CRTNS, KAVU_COBJ). A directory whose logical name is undefined has none.
std::vector<Command> routine_deletion_commands(m::Frame& m, RoutineSet set);

// Loads a whole routine archive from the file into the set's directory, with the flags that %MIGCODE
// gives the main and the customer sets. False when the file cannot be opened within five seconds.
bool load_routine_file(m::Frame& m, const std::string& file, RoutineSet set);

// The DCL procedure that compiles the compiled set, written into the compiled-routine source directory
// as CRTNS_COMPILE.COM; %DIR is the environment's directory.
void write_compile_procedure(m::Frame& m);

// The batch job that runs the procedure, logs to COMPILE.LOG and deletes the procedure.
Command compile_submission();

}  // namespace hostlayer::release::upgrade
