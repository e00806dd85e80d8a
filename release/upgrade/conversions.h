// The work of the upgrade's closing tasks: the log of the backup pause and the post-conversion tasks,
// which recompile the programs that the application generates from its tables (accruals, service-fee
// plans, data-item protection, screens and reports), rebuild the cross-references and run the
// integrity checks. The application's programs do the compiling; these give them their session values
// and write what came of it.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::release::upgrade {

// ^SYSLOG(day,seq): user | terminal | "BACKUP" | start seconds | end seconds.
struct BackupLogEntry {
  std::string day;
  std::string sequence;
};

// Takes the day's next number under the lock on ^SYSLOG(day), and records the start of the pause by
// %UID at TLO. Nothing when the lock is not granted within five seconds: the day's counter is never
// raised without it.
std::optional<BackupLogEntry> log_backup_start(m::Frame& m);
// Records the end of the pause.
void log_backup_end(m::Frame& m, const BackupLogEntry& entry);

// Each accrual type of ^MLT after type 1, through ACCRBLD^ACCRBLD, with a line for each.
void compile_accrual_programs(m::Frame& m);
// Each plan of ^UTBL("FEEPLN"), through ^PLANBLD.
void compile_fee_plans(m::Frame& m);
// Whether either library has data-item protection definitions.
bool has_protection_definitions(m::Frame& m);
// Each file of ^DBTBL(library,14) of "PRD", then "SYSDEV", through BUILD^DFGUARD.
void compile_protection_programs(m::Frame& m);
// Every screen and every report of the "PRD" library that has no node -3.
void compile_screens_and_reports(m::Frame& m);
// The loan, deposit and customer integrity checks, which log what they find in ^XBAD.
void run_integrity_checks(m::Frame& m);

}  // namespace hostlayer::release::upgrade
