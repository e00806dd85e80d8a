// The work of the upgrade's table reloads: the standard part of each application table is deleted, the
// new version's table is loaded from an upgrade file, and what the customer added or changed is written
// back. Customer values are saved under ^UPGRADE before anything is deleted, and saved only once: a rerun
// after the deletion has begun finds the copy it must restore, not the half-changed table.
//
// The walks write a "." for each entry they pass, as the operator expects to see.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::release::upgrade {

// ---- Global files

enum class Load {
  loaded,
  not_opened,  // Within five seconds.
  failed       // The loader stopped on an error, which it has shown; what it stored by then stays.
};

// Loads a global transfer file of the upgrade, as %DATAFEED does.
Load load_global_file(m::Frame& m, const std::string& file);

// ---- ^KAVTBL: functions and menus

// Deletes every function before the first whose name begins with "Z", with its documentation, and the
// whole of ^KAVTBL(2). The userclass entries of each function are saved under ^UPGRADE("KAVTBL",1) first;
// an entry saved by an earlier pass is kept as it is.
void delete_standard_functions(m::Frame& m);

// Deletes the menus of ^KAVTBL(0) before the first that is numerically above 99999.
void delete_standard_menus(m::Frame& m);

// Gives every function userclass "KAV", and "MGR" as well when `mgr`; then gives each reloaded function
// back the userclasses that it had before the upgrade.
void grant_function_userclasses(m::Frame& m, bool mgr);

// ---- ^STBL: system tables

// The system tables that the customer fills: they come through the reload exactly as they were.
inline constexpr const char* kept_system_tables[] = {"FEE", "NOFEPXFR"};

// Saves the kept tables, whole, under ^UPGRADE("STBL"), unless a copy was made by an earlier pass of the
// step; that is noted in piece 4 of the step record once the copy is complete.
void save_kept_system_tables(m::Frame& m);

// Deletes every table before the first whose name begins with "Z", the kept ones included.
void delete_standard_system_tables(m::Frame& m);

// Puts the kept tables back as they were saved; one that did not exist then does not exist after.
void restore_kept_system_tables(m::Frame& m);

// ---- ^TRN: transaction codes

// Saves nodes 0 to 3 of every code under ^UPGRADE("TRN"), "" for a missing node, unless an earlier
// pass of the step has; noted in piece 4 of the step record, as for the system tables.
void save_transaction_codes(m::Frame& m);

// Writes the customer's fields and flags of every saved code back into the reloaded code. A saved code
// whose reloaded nodes 0 to 3 are not all there is an error, and the codes after it are left.
void carry_over_transaction_codes(m::Frame& m);

// ---- ^UTBL: user tables

// Gives every user table userclass "KAV" the rights "RWD", and "MGR" as well when `mgr`.
void grant_user_tables(m::Frame& m, bool mgr);

}  // namespace hostlayer::release::upgrade
