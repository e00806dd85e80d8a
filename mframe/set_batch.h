// Sets many nodes with few requests, for loops that store node after node.
//
//   m::SetBatch batch(m);
//   for (const Pair& pair : pairs) batch.set(node_of(pair.reference), pair.value);
//   batch.flush();
//
// Each set() is held back, and the batch goes to M as one SET of several arguments, in the order given,
// when it is full and at flush(). Until then M has not seen those nodes. The subscripts and values of a
// batch mostly go in one text, which M takes apart with $PIECE. An M error in a batch leaves
// the nodes before the failing one set, as a loop of single sets would, and the rest of the batch
// unset. Like the Frame, a batch must not be used in a destructor: call flush() where the loop ends.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::m {

// Values joined by a delimiter that none of them holds, as a series goes to M.
struct SeriesText {
  std::string_view delimiter;
  std::string_view joined;
};

class SetBatch {
 public:
  explicit SetBatch(Frame& m) : m_(m) {}

  // A name that is no M name throws std::invalid_argument, as Frame::ref() does.
  void set(NodeName name, std::string value);
  void flush();

  // Runs `fill` with a batch, and flushes it afterwards, also when `fill` throws an m::Error or another
  // std::exception, which then goes on: what was given before it is stored.
  template <typename Fill>
  static void fill_and_flush(Frame& m, Fill fill) {
    SetBatch batch(m);
    try {
      fill(batch);
    } catch (const std::exception&) {
      batch.flush();
      throw;
    }
    batch.flush();
  }

  // Kills the node if `kill_first` says so, makes the sets that are pending, and stores the values as the
  // node's children first, first + 1, ...: all in one request, however many values there are. M takes
  // the values out of a few texts, each of up to 64 between delimiters, with $PIECE, and stores them in
  // a loop. An M error leaves what came before the failing SET done, as with flush().
  void set_series(const NodeName& node, std::span<const std::string> values, int64_t first, bool kill_first);
  // The same for values that each end in the byte `delimiter`, which none of them holds: "a\nb\n".
  void set_series(const NodeName& node, std::string_view values, char delimiter, int64_t first,
                  bool kill_first);

 private:
  // Sends the pending sets and the series of `node`; without a node, only the sets, and only when their
  // values can go in one text: false when they cannot, with nothing sent.
  bool send_series(const NodeName* node, std::span<const SeriesText> texts, std::optional<char> common,
                   int64_t first, bool kill_first);

  // Moves the pending sets to sending_, before they go to M, so that a SET that fails is not tried
  // again.
  void take_pending();

  struct Pending {
    NodeName name;
    std::string value;
  };

  Frame& m_;
  std::vector<Pending> pending_;
  std::vector<Pending> sending_;  // The batch that M is storing.
  size_t values_ = 0;             // The subscripts and values that the pending sets hold.
};

}  // namespace hostlayer::m
