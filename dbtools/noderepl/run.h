// A run of %NODEREPL, a change or a reversal: its state, the operator's confirmation of each node and the
// steps that change one node.
//
// The state lives in the run's locals (GBL, FROM, TO, REASON, CDT, SEQ, UNAM, IO, CNTNODES, CNT, ALL and
// %STOP), since the global walker calls back CHANGE^%NODEREPL in a frame of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "dbtools/noderepl/change_log.h"
#include "mframe/frame.h"

namespace hostlayer::noderepl {

struct Run {
  std::string global;
  std::string change;
  std::string replacement;
  std::string reason;
  EntryKey entry;
  std::string user;
  std::string output;  // The device of the results.
  int64_t nodes = 0;   // Changed.
  int64_t occurrences = 0;
  bool all = false;   // No more questions.
  bool stop = false;  // The operator quit.

  static Run load(m::Frame& m);
  // What a node's change reads, in one request: all but the global, the reason and the user.
  static Run load_for_node(m::Frame& m);
  void save(m::Frame& m) const;
  // Only what a node's change can alter.
  void save_progress(m::Frame& m) const;
};

// Asks for the device of the results, and starts the run with it and the user's name. Nothing when the
// operator quit.
std::optional<Run> start_run(m::Frame& m, Run run);

// The text with every occurrence of `from` replaced, from the left and without overlap, and their number.
struct Replaced {
  std::string text;
  int64_t occurrences = 0;
};
Replaced replace_occurrences(std::string_view text, std::string_view from, std::string_view to);

enum class Answer { change, leave, all, quit };

// Shows the node on the principal device and asks until the answer is one of the four. The end of the
// input, or Ctrl-Z, is a quit.
Answer confirm(m::Frame& m, const std::string& reference, const std::string& value);

// What one node is to become.
struct Proposal {
  std::string reference;
  std::string before;
  std::string after;
  int64_t occurrences = 0;
};

// What became of a proposal: changed and logged, or left since another process had changed the node.
struct Result {
  Proposal proposal;
  bool changed = false;
};

// What the walk of a change has done, kept in C++ for the end of a walk that a Ctrl-C cut short. The
// runtime acts on the key only between two requests, so here, unlike in the run's locals, no key can
// come between a node's change and its count.
struct Progress {
  int64_t nodes = 0;
  int64_t occurrences = 0;
  std::deque<Result> unreported;  // Not yet shown on the output device, in order.
};

// Shows the results on the output device in order, and takes each from the front once it is shown.
// `width` is what file_width() gave: the results of several nodes then go to the file in one WRITE.
void show_results(m::Frame& m, const Run& run, std::deque<Result>& results, std::optional<size_t> width);

// Asks for the node unless the run has had All, then changes and logs it and shows that on the output
// device. A node that another process has changed since it was read is left, and said to be. `progress`,
// where given, follows each change.
void offer(m::Frame& m, Run& run, const Proposal& proposal, Progress* progress = nullptr);

// Ends a run: removes its entry when it holds no node, closes the output device, and files the report of
// the entry in the spool directory. `done` is "changed" or "reversed".
void finish(m::Frame& m, const Run& run, std::string_view done);

}  // namespace hostlayer::noderepl
