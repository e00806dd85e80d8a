// %NODEREPL: replaces a string by another in the values of a global's nodes, node by node as the
// operator confirms, and logs each change in ^GCHGLOG so that it can be reversed.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/nodewalk.h"
#include "app/prompt.h"
#include "base/text.h"
#include "dbtools/noderepl/change_log.h"
#include "dbtools/noderepl/run.h"
#include "envlib/device_state.h"
#include "mframe/frame.h"

namespace hostlayer::noderepl {
namespace {

constexpr const char* callback = "CHANGE^%NODEREPL";
constexpr std::string_view log_name = "GCHGLOG";

// Why the global cannot be walked; nothing when it can. The log would grow under its own walk.
std::optional<std::string> refusal(m::Frame& m, const std::string& global) {
  if (auto error = app::specification_error(m, global)) return error;
  const std::string name = before(trim_left(global, "^"), "(");
  if (name == log_name) return "The change log is changed only through a reversal";
  return std::nullopt;
}

// The global and the strings of a run. Nothing when the operator leaves.
std::optional<Run> ask_request(m::Frame& m) {
  for (;;) {
    const std::optional<std::string> global = app::ask_on_new_line(m, "       Global:  ");
    if (!global || global->empty()) return std::nullopt;
    if (const std::optional<std::string> error = refusal(m, *global)) {
      m.use_principal();
      m.write("  ", *error);
      m.local("ER").set(0);
      continue;
    }
    const std::optional<std::string> change = app::ask_on_new_line(m, "Change string:  ");
    if (!change) return std::nullopt;
    if (change->empty()) continue;
    const std::optional<std::string> replacement = app::ask_on_new_line(m, "    To string:  ");
    if (!replacement) return std::nullopt;
    const std::optional<std::string> reason = app::ask_on_new_line(m, "Reason for Global Change:  ");
    if (!reason) return std::nullopt;
    return Run{.global = *global, .change = *change, .replacement = *replacement, .reason = *reason};
  }
}

// A value that the runtime could not hold ends the run before its node is changed, with the node named.
void check_length(m::Frame& m, const Proposal& proposal) {
  if (proposal.after.size() > m::max_string_length)
    m.raise(fmt::format("The change would make the value of {} longer than {} bytes", proposal.reference,
                        m::max_string_length));
}

// A walk that this process runs, for its callback. Once the operator has answered All, the nodes wait
// here to be changed in batches: one transaction and one output for each. A batch holds few nodes with
// long values, so that the transactions stay small and the output of a process that is stopped in
// mid-run stays close to what it has changed.
struct Walk {
  static constexpr size_t most_nodes = 64;
  static constexpr size_t most_bytes = 8192;

  Run& run;
  Progress& progress;
  std::optional<size_t> width;  // See file_width().
  std::vector<Proposal> waiting;
  size_t waiting_bytes = 0;

  // Keeps the node for its batch, once the operator has answered All. False when the callback's entry is
  // to go on: to change the batch, which is full, or to offer a node that is not kept.
  bool keep(std::string node, std::string value) {
    if (!run.all) return false;
    Replaced replaced = replace_occurrences(value, run.change, run.replacement);
    waiting_bytes += node.size() + value.size() + replaced.text.size();
    waiting.push_back({std::move(node), std::move(value), std::move(replaced.text), replaced.occurrences});
    return waiting.size() < most_nodes && waiting_bytes < most_bytes;
  }

  void change_waiting(m::Frame& m) {
    if (waiting.empty()) return;
    const std::vector<Proposal> batch = std::exchange(waiting, {});
    waiting_bytes = 0;
    std::vector<NodeChange> changes;
    for (const Proposal& proposal : batch) {
      check_length(m, proposal);
      changes.push_back({proposal.reference, proposal.before, proposal.after});
    }
    const std::vector<bool> applied = ChangeLog(m).apply_all(run.entry, changes);
    std::deque<Result> results;
    for (size_t index = 0; index < batch.size(); ++index) {
      if (applied[index]) {
        ++run.nodes;
        run.occurrences += batch[index].occurrences;
      }
      results.push_back({batch[index], applied[index]});
    }
    progress = {.nodes = run.nodes, .occurrences = run.occurrences, .unreported = std::move(results)};
    show_results(m, run, progress.unreported, width);
    run.save_progress(m);
  }
};

Walk* current_walk = nullptr;

void walk(m::Frame& m, Run& run, Progress& progress) {
  m.use(run.output);
  m.write(m::newline, "For ", run.global, " change all occurrences of ", run.change, " to ", run.replacement,
          m::newline, m::newline);
  const m::Horolog now = m.now();
  run.entry = ChangeLog(m).open_entry(now.day, {.time = std::to_string(now.seconds),
                                                .user = run.user,
                                                .reason = run.reason,
                                                .global = run.global,
                                                .change = run.change,
                                                .replacement = run.replacement});
  run.save(m);
  progress = {.nodes = run.nodes, .occurrences = run.occurrences};
  Walk state{.run = run, .progress = progress, .width = file_width(m, run.output)};
  Walk* const outer = std::exchange(current_walk, &state);
  struct Restore {
    Walk* outer;
    ~Restore() { current_walk = outer; }
  } restore{outer};
  app::walk_nodes(m, run.global, callback);
  state.change_waiting(m);
}

void change(m::Frame& m) {
  m.hide_all_except({"READ"});
  m.write(m::newline, "%NODEREPL change string within global", m::newline);
  std::optional<Run> run = ask_request(m);
  if (run) run = start_run(m, *run);
  if (!run) return;
  run->save(m);
  m.use_principal({"cenable", {"ctrap", '\3'}, {"exception", ""}});
  m.write(m::newline);
  Progress progress;
  const std::optional<m::Error> error = m.attempt([&] { walk(m, *run, progress); });
  if (error && !error->is("CTRAP")) {
    // What was changed before it stays logged; an entry of nothing goes.
    ChangeLog(m).remove_if_empty(run->entry);
    m.raise(*error);
  }
  Run ended = Run::load(m);
  if (error) {
    // The key may have come after a node's change and before the run's locals counted it, or showed it.
    ended.nodes = progress.nodes;
    ended.occurrences = progress.occurrences;
    show_results(m, ended, progress.unreported, std::nullopt);
    m.use(ended.output);
    m.write(m::newline, m::newline, "Change interrupted...not completed", m::newline);
  }
  finish(m, ended, "changed");
  m.use_principal({{"exception", ""}});
}

// The walker's callback, for the node %NODE whose value is %DATA and holds the change string. In a walk
// of this process the run is its own; the run of another's walk lives in its locals.
void change_node(m::Frame& m, std::string node, std::string value) {
  Run loaded;
  if (!current_walk) loaded = Run::load_for_node(m);
  Run& run = current_walk ? current_walk->run : loaded;
  if (current_walk && run.all) return current_walk->change_waiting(m);  // Its batch is full.
  Replaced replaced = replace_occurrences(value, run.change, run.replacement);
  Proposal proposal{std::move(node), std::move(value), std::move(replaced.text), replaced.occurrences};
  check_length(m, proposal);
  offer(m, run, std::move(proposal), current_walk ? &current_walk->progress : nullptr);
  run.save_progress(m);
}

// Before the callback's entry: what Walk::keep() says, or false outside a walk of this process. A plain
// external call, which costs a fraction of an entry's.
bool keep_node(std::string node, std::string value) {
  return current_walk && current_walk->keep(std::move(node), std::move(value));
}

// The operator's confirmation of the node %NODE, whose value is %DATA. Sets ALL or %STOP to 1 for the
// answers All and Quit.
bool confirm_node(m::Frame& m) {
  const Answer answer = confirm(m, m.local("%NODE").get(), m.local("%DATA").get());
  if (answer == Answer::all) m.local("ALL").set(1);
  if (answer == Answer::quit) m.local("%STOP").set(1);
  return answer == Answer::change || answer == Answer::all;
}

}  // namespace

M_ENTRY("START^%NODEREPL", change);

M_ENTRY("CHANGE^%NODEREPL", change_node);

M_ENTRY("keep^%NODEREPL", keep_node);

M_ENTRY("OK^%NODEREPL", confirm_node);

}  // namespace hostlayer::noderepl
