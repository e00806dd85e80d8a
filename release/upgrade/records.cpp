#include "release/upgrade/records.h"

namespace hostlayer::release::upgrade {
namespace {

m::Ref step_node(m::Frame& m, const StepKey& key) {
  const m::Ref node = m.global("UPGRADE", key.name);
  return key.number ? node(*key.number) : node;
}

// Sets one piece of the node to $H.
void stamp(m::Frame& m, const m::Ref& node, int64_t piece) { node.set_piece("|", piece, m.now().text()); }

}  // namespace

const std::vector<StepKey>& all_steps() {
  static const std::vector<StepKey> steps{
      {"TAPE"},      {"RMS"},       {"RLOADZ"}, {"RDEL"},  {"RLOADM"}, {"RLOADC"}, {"CNVPRE"}, {"DBTBL"},
      {"KAVTBL", 1}, {"KAVTBL", 2}, {"STBL"},   {"TRN"},   {"MISC"},   {"CUSGI"},  {"CONV"},   {"YKL"},
      {"POST"},      {"POST1"},     {"POST2"},  {"POST3"}, {"POST4"},  {"POST5"},  {"POST6"}};
  return steps;
}

StepRecord::StepRecord(m::Frame& m, const StepKey& key) : m_(&m), node_(step_node(m, key)) {}

bool StepRecord::is_done() const { return m::is_true(m::piece(node_.get(), "|", 2)); }

bool StepRecord::is_unfinished() const {
  const std::string record = node_.get();
  return m::is_true(m::piece(record, "|", 1)) && m::piece(record, "|", 2).empty();
}

void StepRecord::start() const { stamp(*m_, node_, 1); }
void StepRecord::finish() const { stamp(*m_, node_, 2); }
void StepRecord::decline(const std::string& note) const { node_.set_piece("|", 2, note); }
void StepRecord::fail(const std::string& text) const { node_.set_piece("|", 3, text); }

// The saved copies live below the records of their steps ("KAVTBL", "STBL", "TRN"), so they go with them.
void forget_earlier_upgrade(m::Frame& m) {
  for (const StepKey& step : all_steps()) m.global("UPGRADE", step.name).kill();
}

RunRecord::RunRecord(m::Frame& m, const std::string& version_name)
    : m_(&m), node_(m.global("UPGRADE", version_name)) {}

void RunRecord::mark_start() const { stamp(*m_, node_, 1); }
void RunRecord::mark_restart(const m::Horolog& time) const { node_.set_piece("|", 4, time.text()); }
void RunRecord::mark_end() const { stamp(*m_, node_, 2); }
// One value over piece 3, so that the time lands in piece 4 and a restart time there moves on to 5.
void RunRecord::mark_abort() const { node_.set_piece("|", 3, "Upgrade aborted|" + m_->now().text()); }

VersionRecord::VersionRecord(m::Frame& m) : m_(&m), node_(m.global("CUVAR", "%VN")) {}

std::optional<std::string> VersionRecord::installed() const {
  const std::string record = node_.get();
  if (!m::is_true(record)) return std::nullopt;
  return m::piece(record, "|", 1);
}

void VersionRecord::mark_in_progress(const std::string& version_name) const {
  node_.set_piece("|", 2, "Upgrade to version " + version_name + " in progress.");
  node_.set_piece("|", 3, "*1");
}

void VersionRecord::mark_restart(const m::Horolog& time) const { node_.set_piece("|", 4, time.text()); }
void VersionRecord::set_status(const m::Value& status) const { node_.set_piece("|", 3, status); }
void VersionRecord::complete(const std::string& version) const { node_.set(version); }

}  // namespace hostlayer::release::upgrade
