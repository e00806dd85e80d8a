// The step engine of the version upgrade: the step protocol, the error continuation of part 4 and the
// end of a run. A part is a table of steps and their work:
//
//   const Step main_set{.key = {"RLOADM"},
//                       .heading = "\nNow loading {VER} MAIN routine set at {time}\n",
//                       .already = "Routine load already completed{time}",
//                       .work = load_main_set};
//   if (run_step(m, main_set) == Outcome::failed) return say(m, "\nUpgrade aborted due to ...");
//
// The four routines hand over by GOTO in one process and keep its local variables; the chain's variables
// (RMSDIR, VNM, VER, FLG, LINETAG, ...) are read and written where they are, as locals.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mframe/frame.h"
#include "release/upgrade/records.h"

namespace hostlayer::release::upgrade {

// Writes a text of the upgrade: each "\n" is a new line, "{time}" is the time as %NOWTIME writes it, and
// "{NAME}" is the value of the local NAME.
void say(m::Frame& m, std::string_view text);

// The upgrade file of this type ("RO1", "GBL2") for the target version: RMSDIR, VNM and the type. RMSDIR
// may be given with or without its final "/".
std::string upgrade_file(m::Frame& m, std::string_view type);

enum class Outcome {
  finished,  // The record gets its end.
  failed,    // Its input could not be read, and fail_step() has said so.
  left_open  // The work has settled the record itself, or leaves it as it is.
};

struct Step {
  StepKey key;
  std::string_view heading;     // Written first, done or not.
  std::string_view already;     // Written in place of the work when the step is done.
  std::string_view completion;  // Written after the end is recorded.
  // In part 4: what LINETAG is while the work runs, the label where the run goes on after an error ("" for
  // none). Parts 2 and 3 leave LINETAG alone.
  std::optional<std::string_view> continuation;
  // A step that finds nothing to do (a version without a pre-conversion program) is finished, not failed.
  Outcome (*work)(m::Frame&) = nullptr;
};

// The protocol: the heading; for a step that is done the "already" text, and nothing else; otherwise
// LINETAG (when the step has a continuation), the start, the work, and on `finished` the end and the
// completion text. Returns what the work returned, or `finished` for a step that was done.
Outcome run_step(m::Frame& m, const Step& step);

// For a step whose input could not be opened: writes the message, sets FLG when it is undefined, and
// records the failure text. Returns `failed`.
Outcome fail_step(m::Frame& m, const StepKey& key, std::string_view message, const std::string& text);

// ---- The last part of the upgrade, %MIGRAT3

// What follows a stage of part 4: the next one, or nothing, because the stage has ended the run (with a
// QUIT or an abort).
enum class Next { stage, end_of_run };

// A label of %MIGRAT3 where a run of part 4 may start or go on after an error.
struct Stage {
  std::string_view label;  // "FUN^%MIGRAT3"
  Next (*run)(m::Frame&);
};

// What an error does when LINETAG is empty: ends the stages, or goes on with the stage after.
enum class OnError { end, next_stage };

// Runs the stages from the one of label `from` (all of them when it is empty), each under the trap
// ZT^%MIGRAT3. An error there is logged, sets FLG and ER to 1 and, when LINETAG names a stage, goes on
// there; otherwise it does as `on_error` says. The failing step keeps its start and no end, so a rerun
// repeats it, and the end of the run does not record the new version. Returns `end_of_run` when a stage
// ended the run.
Next run_stages(m::Frame& m, std::span<const Stage> stages, std::string_view from, OnError on_error);

// The work of ZT^%MIGRAT3 for an error that was not trapped by run_stages(): logs it, sets FLG and ER.
void note_error(m::Frame& m);

// The abort of part 4: ER 1, RM "Upgrade aborted.", the message on the terminal and the abort mark in the run
// record (when VNM is known).
void abort_run(m::Frame& m);

// The end of the run (STATUS^%MIGRAT3): the in-progress status 1, the stages that close the run (the
// backup pause, the conversions and the post tasks), and then the new version when no step was left
// unfinished by an error, or part 4's abort.
void end_run(m::Frame& m, std::span<const Stage> closing_stages);

}  // namespace hostlayer::release::upgrade
