// %MIGRAT3, part 4 of the version upgrade: the restart entry, the traps, and the end of the run.

#include "app/errors.h"
#include "release/upgrade/part4.h"

namespace hostlayer::release::upgrade {
namespace {

void restart(m::Frame& m) {
  m.local("RESTART").set(1);
  m.local("ER").set(0);
  m.local("FLG").set("");
  app::trap_errors_to(m, "ZTQ^%MIGRAT3");
  m.go_to("^%MIGRAT0");
}

// An error of part 1 before it has a trap of its own, on a restarted run.
void abort_restart(m::Frame& m) {
  m.local("LINETAG").kill();
  note_error(m);
  m.write(m::newline);
  abort_run(m);
}

}  // namespace

Next status_stage(m::Frame& m) {
  end_run(m, closing_stages());
  return Next::end_of_run;
}

M_ENTRY("RESTART^%MIGRAT3", restart);
M_ENTRY("ZTQ^%MIGRAT3", abort_restart);
M_ENTRY("STATUS^%MIGRAT3", [](m::Frame& m) { end_run(m, closing_stages()); });

}  // namespace hostlayer::release::upgrade
