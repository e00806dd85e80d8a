// What the version upgrade keeps in the database, so that a run that stops can be run again: the step
// and run records in ^UPGRADE and the version record ^CUVAR("%VN").
//
// Records are "|"-delimited and times are $H values. ^UPGRADE is never killed: a run passes every step
// whose record is done and repeats the rest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::release::upgrade {

// The subscripts of a step's record under ^UPGRADE: ("RLOADM"), or ("KAVTBL",1).
struct StepKey {
  std::string name;
  std::optional<int> number;

  bool operator==(const StepKey&) const = default;
};

// Every step of an upgrade, in the order in which a run meets them.
const std::vector<StepKey>& all_steps();

// ^UPGRADE(key): piece 1 the start, piece 2 the end, piece 3 the failure text.
class StepRecord {
 public:
  StepRecord(m::Frame& m, const StepKey& key);

  // Done when the end is true as M sees it: a $H is, and so is no note put in its place.
  bool is_done() const;
  // Started and left without an end or a note: the step stopped on an error, or the process did.
  bool is_unfinished() const;

  void start() const;
  void finish() const;
  // Puts a note in place of the end, which leaves the step to be asked again ("Custom globals not loaded.").
  void decline(const std::string& note) const;
  // Records why the step's input could not be read.
  void fail(const std::string& text) const;

 private:
  m::Frame* m_;
  m::Ref node_;
};

// Kills what ^UPGRADE holds of an earlier upgrade, to another version: its step records and the copies
// of customer values that its steps saved. The run records and the target stay.
void forget_earlier_upgrade(m::Frame& m);

// ^UPGRADE(VNM): piece 1 the start of the latest pass, 2 the end of the run, 3 and 4 the abort mark and
// its time, then the restart time.
class RunRecord {
 public:
  RunRecord(m::Frame& m, const std::string& version_name);

  void mark_start() const;
  void mark_restart(const m::Horolog& time) const;
  void mark_end() const;
  void mark_abort() const;

 private:
  m::Frame* m_;
  m::Ref node_;
};

// ^CUVAR("%VN"): the installed version in piece 1, and while an upgrade runs its text in piece 2, its
// status in piece 3 ("*1", 1, "*2") and the restart time in piece 4.
class VersionRecord {
 public:
  explicit VersionRecord(m::Frame& m);

  // Nothing when the record is undefined or false.
  std::optional<std::string> installed() const;
  void mark_in_progress(const std::string& version_name) const;
  void mark_restart(const m::Horolog& time) const;
  void set_status(const m::Value& status) const;
  // Replaces the whole record by the new version, which ends the in-progress marks.
  void complete(const std::string& version) const;

 private:
  m::Frame* m_;
  m::Ref node_;
};

}  // namespace hostlayer::release::upgrade
