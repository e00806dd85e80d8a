// %MIGRAT1, part 2 of the version upgrade: the restore of the upgrade files from tape, the check that
// they are there, and the marks that the upgrade is in progress.

#include "app/errors.h"
#include "app/oslayer.h"
#include "app/session.h"
#include "envlib/scrnesc/sequences.h"
#include "release/directory.h"
#include "release/screen.h"
#include "release/upgrade/engine.h"

namespace hostlayer::release::upgrade {
namespace {

constexpr int64_t vms_success = 1;

Outcome restore_files(m::Frame& m) {
  const m::Ref drive = m.local("%TDRV");
  drive.set(replace_all(drive.get(), ":", ""));
  const std::string directory = m.local("RMSDIR").get();
  app::run_command(m, Command("BACKUP/LOG ")
                          .dcl_value(drive.get())
                          .add(":*.* ")
                          .dcl_value(directory_prefix(directory) + "*.*"));
  m.write(m::newline, "RMS files loaded in ", directory);
  m.local("RMS").set(1);
  return Outcome::finished;
}

const Step restore_step{.key = {"RMS"}, .work = restore_files};

Outcome restore_tape(m::Frame& m) {
  m.run("ENT^%TAPEON");
  run_step(m, restore_step);
  m.run("^%TAPEOFF");
  return Outcome::finished;
}

const Step tape_step{.key = {"TAPE"}, .work = restore_tape};

void abort_part(m::Frame& m) {
  app::report_failure(m, "Upgrade aborted on error at " + app::current_time_text(m));
  m.write(m::newline, m.local("RM").get());
  RunRecord(m, m.local("VNM").get()).mark_abort();
}

bool files_are_there(m::Frame& m) {
  const std::string directory = m.local("RMSDIR").get();
  const std::string files = directory_prefix(directory) + m.local("VNM").get();
  const int64_t status =
      is_dcl_value(files) ? app::run_command(m, Command("DIR/SIZ/DAT ").dcl_value(files)) : 0;
  app::wait(m, 5);
  if (status != vms_success) {
    m.write(m::newline, "Files not found in ", directory);
    return false;
  }
  app::wait(m, 4);
  return true;
}

void mark_in_progress(m::Frame& m) {
  const std::string version_name = m.local("VNM").get();
  const RunRecord run(m, version_name);
  const VersionRecord version(m);
  if (m.local("RESTART").exists()) {
    const m::Horolog now = m.now();
    version.mark_restart(now);
    run.mark_restart(now);
  }
  version.mark_in_progress(version_name);
  run.mark_start();
}

// The check of the files and the in-progress marks, then the routine replacement.
void check_and_begin(m::Frame& m) {
  m.write(scrnesc::clear_screen(), scrnesc::columns_80());
  // Once the user tables are loaded, the files have served.
  if (!StepRecord(m, {"MISC"}).is_done() && !files_are_there(m)) return abort_part(m);
  mark_in_progress(m);
  m.go_to("^%MIGRAT2");
}

// The operator's word that the files are there, and what follows.
void confirm_files(m::Frame& m) {
  if (!show_screen(m, {.header_items = {"@%HDG"},
                       .lines = {"Routine and Global RMS files have been loaded     ",
                                 "on to disk in directory " + m.local("RMSDIR").get() + ". Continue here ",
                                 "to begin the LUMARIS/QNT Software Upgrade process."},
                       .indent = 8}))
    return abort_part(m);
  check_and_begin(m);
}

void restore(m::Frame& m) {
  app::trap_errors_to(m, "ZTQ^%MIGRAT1");
  if (StepRecord(m, tape_step.key).is_done()) return check_and_begin(m);
  run_step(m, tape_step);
  confirm_files(m);
}

}  // namespace

M_ENTRY("^%MIGRAT1", restore);
M_ENTRY("LOAD^%MIGRAT1", confirm_files);
M_ENTRY("EXIT^%MIGRAT1", abort_part);

}  // namespace hostlayer::release::upgrade
