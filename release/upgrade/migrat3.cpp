// %MIGRAT3, part 4 of the version upgrade: its course of stages, the restart entry, the traps and the
// end of the run.

#include <array>

#include "app/errors.h"
#include "envlib/codeinf.h"
#include "release/upgrade/part4.h"
#include "release/upgrade/table_steps.h"

namespace hostlayer::release::upgrade {
namespace {

// A version without a pre-conversion program has nothing to do before its tables.
Outcome run_pre_conversion(m::Frame& m) {
  const std::string program = m.local("CNVPRE").get();
  if (codeinf::routine_exists(m, program)) m.run("^" + program);
  return Outcome::finished;
}

const Step pre_conversion{.key = {"CNVPRE"},
                          .heading = "\n\nNow running pre-conversion routine ^{CNVPRE} at {time}\n",
                          .already = "Pre-conversion routine already run. {time}",
                          .completion = "\nPre-conversion tasks done at {time}\n",
                          .continuation = "TBLDEL^%MIGRAT3",
                          .work = run_pre_conversion};

Next pre_conversion_stage(m::Frame& m) {
  run_step(m, pre_conversion);
  return Next::stage;
}

// A failed pre-conversion program stops nothing; its record shows it at the end of the run.
Next clear_failure(m::Frame& m) {
  m.local("FLG").kill();
  return Next::stage;
}

Next check_loads(m::Frame& m) {
  if (m.local("FLG").exists()) {
    say(m,
        "\nOne or more files were not loaded in.  Process halted.  Check the conversion table ^UPGRADE "
        "to determine which file was not loaded.");
    abort_run(m);
    return Next::end_of_run;
  }
  say(m, "\nDeletions and standard release load complete at {time}\n");
  return Next::stage;
}

constexpr std::array chain{
    Stage{"^%MIGRAT3", pre_conversion_stage},
    Stage{"TBLDEL^%MIGRAT3", clear_failure},
    Stage{"DBTBL^%MIGRAT3", step_stage<data_dictionary>},
    Stage{"FUN^%MIGRAT3", step_stage<functions>},
    Stage{"MENU^%MIGRAT3", step_stage<menus>},
    Stage{"STBL^%MIGRAT3", step_stage<system_tables>},
    Stage{"TRN^%MIGRAT3", step_stage<transaction_codes>},
    Stage{"UTBL^%MIGRAT3", step_stage<user_tables>},
    Stage{"CUS0^%MIGRAT3", check_loads},
    Stage{"CUSGI^%MIGRAT3", customer_globals_stage},
    Stage{"STATUS^%MIGRAT3", status_stage},
};

// The top of part 4: the whole chain, an error that no stage takes up ending the run.
void run_chain(m::Frame& m) {
  m.local("LINETAG").set("TBLDEL^%MIGRAT3");
  run_stages(m, chain_stages(), "", OnError::end);
}

// The chain from one of its labels, for a GOTO or a DO there.
template <const char* label>
void run_chain_from(m::Frame& m) {
  run_stages(m, chain_stages(), label, OnError::end);
}
constexpr char tbldel[] = "TBLDEL^%MIGRAT3", cus0[] = "CUS0^%MIGRAT3";
constexpr char dbtbl[] = "DBTBL^%MIGRAT3", fun[] = "FUN^%MIGRAT3", menu[] = "MENU^%MIGRAT3",
               stbl[] = "STBL^%MIGRAT3", trn[] = "TRN^%MIGRAT3", utbl[] = "UTBL^%MIGRAT3",
               cusgi[] = "CUSGI^%MIGRAT3";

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

std::span<const Stage> chain_stages() { return chain; }

Next status_stage(m::Frame& m) {
  end_run(m, closing_stages());
  return Next::end_of_run;
}

M_ENTRY("^%MIGRAT3", run_chain);
M_ENTRY(tbldel, run_chain_from<tbldel>);
M_ENTRY(cus0, run_chain_from<cus0>);
M_ENTRY(dbtbl, run_chain_from<dbtbl>);
M_ENTRY(fun, run_chain_from<fun>);
M_ENTRY(menu, run_chain_from<menu>);
M_ENTRY(stbl, run_chain_from<stbl>);
M_ENTRY(trn, run_chain_from<trn>);
M_ENTRY(utbl, run_chain_from<utbl>);
M_ENTRY(cusgi, run_chain_from<cusgi>);
M_ENTRY("RESTART^%MIGRAT3", restart);
M_ENTRY("ZTQ^%MIGRAT3", abort_restart);
M_ENTRY("STATUS^%MIGRAT3", [](m::Frame& m) { end_run(m, closing_stages()); });

}  // namespace hostlayer::release::upgrade
