// The stages of part 4 that reload the application's tables (DBTBL, FUN, MENU, STBL, TRN and UTBL of
// %MIGRAT3) and load the customer's global files (CUSGI), over the work of table_reloads.h.
#pragma once

#include "release/upgrade/engine.h"

namespace hostlayer::release::upgrade {

// A stage of one step, which goes on to the next stage whatever became of the step.
template <const Step& step>
Next step_stage(m::Frame& m) {
  run_step(m, step);
  return Next::stage;
}

extern const Step data_dictionary, functions, menus, system_tables, transaction_codes, user_tables;

// The customer's global files, which the operator names one after the other.
Next customer_globals_stage(m::Frame& m);

}  // namespace hostlayer::release::upgrade
