#include "dbtools/noderepl/run.h"

#include "app/oslayer.h"
#include "app/prompt.h"
#include "app/report.h"
#include "base/text.h"
#include "envlib/device_state.h"
#include "envlib/devpick.h"
#include "envlib/envpath.h"
#include "mframe/set_batch.h"

namespace hostlayer::noderepl {

Run Run::load(m::Frame& m) {
  const std::vector<std::string> state =
      m.get_all({m.local("GBL"), m.local("FROM"), m.local("TO"), m.local("REASON"), m.local("CDT"),
                 m.local("SEQ"), m.local("UNAM"), m.local("IO")});
  const std::vector<std::string> progress =
      m.get_all({m.local("CNTNODES"), m.local("CNT"), m.local("ALL"), m.local("%STOP")});
  return {.global = state[0],
          .change = state[1],
          .replacement = state[2],
          .reason = state[3],
          .entry = {m::as_integer(state[4]), m::as_integer(state[5])},
          .user = state[6],
          .output = state[7],
          .nodes = m::as_integer(progress[0]),
          .occurrences = m::as_integer(progress[1]),
          .all = m::is_true(progress[2]),
          .stop = m::is_true(progress[3])};
}

Run Run::load_for_node(m::Frame& m) {
  const std::vector<std::string> state =
      m.get_all({m.local("FROM"), m.local("TO"), m.local("CDT"), m.local("SEQ"), m.local("IO"),
                 m.local("CNTNODES"), m.local("CNT"), m.local("ALL"), m.local("%STOP")});
  return {.change = state[0],
          .replacement = state[1],
          .entry = {m::as_integer(state[2]), m::as_integer(state[3])},
          .output = state[4],
          .nodes = m::as_integer(state[5]),
          .occurrences = m::as_integer(state[6]),
          .all = m::is_true(state[7]),
          .stop = m::is_true(state[8])};
}

void Run::save(m::Frame& m) const {
  m.local("GBL").set(global);
  m.local("FROM").set(change);
  m.local("TO").set(replacement);
  m.local("REASON").set(reason);
  m.local("CDT").set(entry.day);
  m.local("SEQ").set(entry.sequence);
  m.local("UNAM").set(user);
  m.local("IO").set(output);
  save_progress(m);
}

void Run::save_progress(m::Frame& m) const {
  m::SetBatch batch(m);
  batch.set({"CNTNODES"}, m::Value(nodes).text());
  batch.set({"CNT"}, m::Value(occurrences).text());
  batch.set({"ALL"}, m::Value(all).text());
  batch.set({"%STOP"}, m::Value(stop).text());
  batch.flush();
}

std::optional<Run> start_run(m::Frame& m, Run run) {
  m.write(m::newline, m::newline, "Output results to ");
  m.run("^%DEVPICK");
  if (m.local("ER").is_true()) return std::nullopt;
  run.user = app::user_name(m);
  run.output = m.local("IO").value();
  return run;
}

Replaced replace_occurrences(std::string_view text, std::string_view from, std::string_view to) {
  Replaced replaced;
  if (from.empty()) return {std::string(text)};
  for (size_t start = 0;;) {
    const size_t found = text.find(from, start);
    replaced.text += text.substr(start, found - start);
    if (found == text.npos) return replaced;
    replaced.text += to;
    ++replaced.occurrences;
    start = found + from.size();
  }
}

Answer confirm(m::Frame& m, const std::string& reference, const std::string& value) {
  m.use_principal();
  m.write(m::newline, reference, "=", value, m::newline);
  for (;;) {
    const std::optional<std::string> answer = app::ask(m, "Change:  Yes, No, All, Quit?  ");
    m.write(m::newline, m::newline);
    if (!answer) return Answer::quit;
    switch (answer->empty() ? ' ' : to_upper(answer->substr(0, 1)).front()) {
      case 'A':
        return Answer::all;
      case 'Y':
        return Answer::change;
      case 'N':
        return Answer::leave;
      case 'Q':
        return Answer::quit;
    }
  }
}

namespace {

constexpr std::string_view left_as_it_is = " has been changed by another process.  Left as it is.";

// The lines that show the result, each with its line feed.
std::string result_text(const Result& result) {
  const Proposal& proposal = result.proposal;
  if (!result.changed) return fmt::format("{}{}\n\n", proposal.reference, left_as_it_is);
  return fmt::format("{}\n Old:  {}\n New:  {}\n\n", proposal.reference, proposal.before, proposal.after);
}

void show_result(m::Frame& m, const Result& result) {
  const Proposal& proposal = result.proposal;
  if (!result.changed) return m.write(proposal.reference, left_as_it_is, m::newline, m::newline);
  // The runtime writes each argument of a WRITE to a file with a system call of its own.
  m.write(proposal.reference, m::newline, " Old:  " + proposal.before, m::newline, " New:  " + proposal.after,
          m::newline, m::newline);
}

}  // namespace

void show_results(m::Frame& m, const Run& run, std::deque<Result>& results, std::optional<size_t> width) {
  if (results.empty()) return;
  m.use(run.output);
  while (!results.empty()) {
    // The lines of as many results as stay below the width.
    std::string text;
    size_t taken = 0;
    if (width)
      for (; taken < results.size(); ++taken) {
        const std::string more = result_text(results[taken]);
        if (text.size() + more.size() >= *width) break;
        text += more;
      }
    if (taken == 0) {
      show_result(m, results.front());
      results.pop_front();
      continue;
    }
    write_lines_at_once(m, text);
    results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(taken));
  }
}

void offer(m::Frame& m, Run& run, const Proposal& proposal, Progress* progress) {
  if (!run.all) {
    const Answer answer = confirm(m, proposal.reference, proposal.before);
    run.all = answer == Answer::all;
    run.stop = answer == Answer::quit;
    if (answer == Answer::leave || answer == Answer::quit) return;
  }
  if (!ChangeLog(m).apply(run.entry, proposal.reference, proposal.before, proposal.after)) {
    m.use(run.output);
    show_result(m, {proposal, false});
    return;
  }
  ++run.nodes;
  run.occurrences += proposal.occurrences;
  if (progress)
    *progress = {.nodes = run.nodes, .occurrences = run.occurrences, .unreported = {{proposal, true}}};
  m.use(run.output);
  show_result(m, {proposal, true});
  if (progress) progress->unreported.clear();
}

void finish(m::Frame& m, const Run& run, std::string_view done) {
  ChangeLog(m).remove_if_empty(run.entry);
  devpick::close_unless_principal(m, run.output);
  if (run.nodes == 0) return;
  const std::string report = "NODEREPL." + run.user;
  m.use_principal();
  m.write(m::newline, "Report has been filed in spool directory.  ", report, m::newline);
  m.write(m::newline, m::newline, run.nodes, " nodes ", done, ".  Total of ", run.occurrences,
          " occurrences.", m::newline);
  m.local("%LIBS").set("SYSDEV");
  app::produce_report(
      m, "NODEREPL",
      fmt::format("/,{},{},{}", envpath::kavu(m, "SPOOL", report), run.entry.day, run.entry.sequence));
}

}  // namespace hostlayer::noderepl
