#include "release/upgrade/table_steps.h"

#include "app/oslayer.h"
#include "release/screen.h"
#include "release/stepkit/upgrade_files.h"
#include "release/upgrade/table_reloads.h"

namespace hostlayer::release::upgrade {
namespace {

// A table's upgrade file, and what the step says and records when it cannot be loaded.
struct TableFile {
  std::string_view type;
  std::string_view message;
  std::string_view failure;
};

// A file that cannot be opened, or that the loader stops in, fails the step: it stays unfinished, FLG
// is set and the load check halts the run.
Outcome load_table(m::Frame& m, const StepKey& key, const TableFile& file) {
  if (load_global_file(m, upgrade_file(m, file.type)) == Load::loaded) return Outcome::finished;
  return fail_step(m, key, file.message, std::string(file.failure));
}

// FLG says that a file was not loaded; its first value stays.
void flag_failure(m::Frame& m) {
  if (const m::Ref flag = m.local("FLG"); !flag.exists()) flag.set(1);
}

bool chose_mgr(m::Frame& m) { return m.local("MGR").get() == "1"; }

bool carries_transaction_codes_over(m::Frame& m) {
  return m::is_true(m.compute(m.local("VER").get(), "<", 4));
}

// ---- DBTBL

const StepKey dbtbl_key{"DBTBL"};

Outcome reload_data_dictionary(m::Frame& m) {
  m.global("DBTBL", "SYSDEV").kill();
  say(m, "\nNow loading in {VER} ^DBTBL(\"SYSDEV\") at {time}\n");
  return load_table(m, dbtbl_key, {".GBL1", "^DBTBL not loaded.", "^DBTBL not loaded."});
}

// ---- FUN and MENU: the two steps of ^KAVTBL, which end together once the table is loaded.

const StepKey functions_key{"KAVTBL", 1}, menus_key{"KAVTBL", 2};

Outcome delete_functions(m::Frame& m) {
  delete_standard_functions(m);
  say(m, "\n^KAVTBL(1) deleted\n^KAVTBL(3) deleted\n^KAVTBL(2) deleted\n");
  say(m, "\nStandard functions and function documentation deleted at {time}\n");
  return Outcome::left_open;
}

Outcome reload_menus_and_functions(m::Frame& m) {
  delete_standard_menus(m);
  say(m, "\nStandard menus deleted at {time}\n\nNow loading in standard ^KAVTBL at {time}\n");
  if (load_global_file(m, upgrade_file(m, ".GBL2")) != Load::loaded) {
    // Both steps have one failure text, the whole value of ^UPGRADE("KAVTBL").
    say(m, "^KAVTBL not loaded.");
    flag_failure(m);
    m.global("UPGRADE", "KAVTBL").set("^KAVTBL not loaded.");
    return Outcome::failed;
  }
  const bool mgr = chose_mgr(m);
  say(m, mgr ? "\nNow setting up KAV and MGR userclasses for all functions at {time}\n"
             : "\nNow setting up KAV userclass for all functions at {time}\n");
  grant_function_userclasses(m, mgr);
  say(m, "\n^KAVTBL loaded at {time}\n");
  StepRecord(m, functions_key).finish();
  return Outcome::finished;
}

// ---- STBL

const StepKey stbl_key{"STBL"};

Outcome reload_system_tables(m::Frame& m) {
  save_kept_system_tables(m);
  say(m, "\n^STBL deleted except for custom entries at {time}\n");
  delete_standard_system_tables(m);
  const Outcome loaded = load_table(m, stbl_key, {".GBL3", "\n^STBL not loaded.", "^STBL not loaded."});
  // The customer's tables come back even when the new ones could not be loaded.
  restore_kept_system_tables(m);
  return loaded;
}

// ---- TRN

const StepKey trn_key{"TRN"};

Outcome reload_transaction_codes(m::Frame& m) {
  const bool carry_over = carries_transaction_codes_over(m);
  if (carry_over) {
    save_transaction_codes(m);
    say(m, "\n^TRN copied to temporary file for retention at {time}\n");
  }
  // ^TRN is not killed: codes that the file does not hold stay as they are.
  if (load_table(m, trn_key, {".GBL4", "^TRN not loaded.", "^TRN not loaded."}) == Outcome::failed)
    return Outcome::failed;
  say(m, "\nTran codes loaded at {time}\n");
  if (!carry_over) return Outcome::finished;
  say(m, "\nCustom fields and flags being reinstated into ^TRN at {time}\n\n");
  carry_over_transaction_codes(m);
  say(m, "\nCustom fields and flags now reinstated in ^TRN.\n^TRN completed at {time}\n");
  return Outcome::finished;
}

// ---- UTBL

const StepKey misc_key{"MISC"};

// A file that cannot be opened fails the step as a file that the loader stops in does, and the load
// check halts the run.
Outcome load_user_tables(m::Frame& m) {
  if (const Outcome loaded =
          load_table(m, misc_key, {".GBL5", "Misc. globals not loaded.", "Misc globals not loaded."});
      loaded == Outcome::failed)
    return loaded;
  grant_user_tables(m, chose_mgr(m));
  return Outcome::finished;
}

// ---- CUSGI

const StepKey cusgi_key{"CUSGI"};

bool asks_for_customer_globals(m::Frame& m) {
  offer_field(m, "CUST", {.length = 1, .type = 'L', .label = "Custom Global RMS files"}, 0);
  show_screen(m, {.lines = {" Custom globals can now be loaded in from RMS file(s).      ",
                            " Enter 'Y' for Yes if custom global loads will be performed."},
                  .indent = 0,
                  .fields = {"CUST"},
                  .style = "C"});
  return m.local("CUST").is_true();
}

const std::vector<std::string> load_lines{"  Load in Custom Globals from RMS files. If RMS files are in a",
                                          " directory other than the upgrade directory, enter it here."};

// False when the operator quit.
bool ask_for_file(m::Frame& m, int number) {
  offer_field(m, "DIR", {.length = 15, .type = 'T', .label = "Directory "}, m.local("%DIR").get());
  offer_field(m, "CUSGI", {.length = 18, .type = 'T', .label = "Global RMS file "},
              fmt::format("CUS.{}GBL{}", m.local("VNM").get(), number));
  return show_screen(m, {.lines = load_lines, .indent = 0, .fields = {"DIR", "CUSGI"}});
}

// Nothing when the operator quit.
std::optional<bool> asks_for_more(m::Frame& m) {
  offer_field(m, "MORE", {.length = 1, .type = 'L', .label = "More "}, 0);
  if (!show_screen(m, {.lines = load_lines, .indent = 0, .fields = {"MORE"}})) return std::nullopt;
  return m.local("MORE").is_true();
}

// Loads one customer file. False when the loader stopped on an error.
bool load_customer_file(m::Frame& m) {
  const std::string file = directory_prefix(m.local("DIR").get()) + m.local("CUSGI").get();
  switch (load_global_file(m, file)) {
    case Load::not_opened:
      say(m, "No globals loaded.");
      flag_failure(m);
      return true;
    case Load::failed:
      return false;
    case Load::loaded:
      say(m, "\nCustom globals loaded at {time}\n");
      app::wait(m, 5);
      return true;
  }
  return true;
}

}  // namespace

const Step data_dictionary{.key = dbtbl_key,
                           .heading = "\nNow deleting ^DBTBL(\"SYSDEV\") at {time}\n",
                           .already = "^DBTBL already loaded. {time}",
                           .completion = "\n^DBTBL done at {time}\n",
                           .continuation = "FUN^%MIGRAT3",
                           .work = reload_data_dictionary};

const Step functions{.key = functions_key,
                     .heading = "\nNow deleting standard functions in {%DIR} at {time}\n",
                     .already = "Functions already loaded. {time}",
                     .continuation = "MENU^%MIGRAT3",
                     .work = delete_functions};

const Step menus{.key = menus_key,
                 .heading = "\nNow deleting standard menus at {time}\n",
                 .already = "\n\nMenus already loaded. {time}",
                 .continuation = "STBL^%MIGRAT3",
                 .work = reload_menus_and_functions};

const Step system_tables{.key = stbl_key,
                         .heading = "\nNow deleting ^STBL, except for non-standard entries, at {time}\n",
                         .already = "^STBL already loaded. {time}",
                         .completion = "\n^STBL now reloaded at {time}\n",
                         .continuation = "TRN^%MIGRAT3",
                         .work = reload_system_tables};

const Step transaction_codes{.key = trn_key,
                             .heading = "\nLoading transaction codes at {time}\n",
                             .already = "Tran codes already loaded. {time}",
                             .continuation = "UTBL^%MIGRAT3",
                             .work = reload_transaction_codes};

const Step user_tables{.key = misc_key,
                       .heading = "\nNow loading top level of ^UTBL and other misc. globals at {time}\n",
                       .already = "User tables and miscellaneous globals already loaded. {time}",
                       .completion = "\n^UTBL and misc. globals loaded at {time}\n",
                       .continuation = "",
                       .work = load_user_tables};

Next customer_globals_stage(m::Frame& m) {
  m.local("LINETAG").set("");
  const StepRecord record(m, cusgi_key);
  if (record.is_done()) {
    say(m, "\n\nCustom globals already loaded. Moving on to backup at {time}");
    return Next::stage;
  }
  bool all_loaded = true;
  for (int number = 1;; ++number) {
    if (!asks_for_customer_globals(m)) {
      record.decline("Custom globals not loaded.");
      return Next::stage;
    }
    record.start();
    m.write(m::newline);
    if (!ask_for_file(m, number)) return Next::end_of_run;
    all_loaded &= load_customer_file(m);
    const std::optional<bool> more = asks_for_more(m);
    if (more.value_or(false)) {
      m.local("%TAB").kill();
      continue;
    }
    // A file that the loader stopped in leaves the step to be done again.
    if (all_loaded) record.finish();
    return Next::stage;
  }
}

}  // namespace hostlayer::release::upgrade
