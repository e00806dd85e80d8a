// One call of a C++ entry, from its label to its QUIT. Internal to mframe/.
//
// The body runs on a fiber, as a coroutine of the entry's own M frame. It has two sides: the runtime's,
// called from the external calls in link.cpp, and the body's, called from Frame.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "mframe/entry.h"
#include "mframe/fiber.h"
#include "mframe/request.h"

namespace hostlayer::m {

// These three pass through a body, and are no std::exception so that no handler of the body stops them.
// M has left the entry's frame behind. No request can be made any more.
struct Abandoned {};
// The runtime has restarted the body's transaction.
struct Restarted {};
// The body ends with a GOTO.
struct Jump {
  std::string target;
};

class Activation {
 public:
  Activation();
  ~Activation();

  // The runtime's side. Each runs the body up to its next request, and returns the label to go to.
  // `level` is $ZLEVEL at the call.
  std::string_view begin(const Entry& entry, long level, Arguments arguments);
  std::string_view resume(long level);
  std::string_view fail(long level, std::string_view status);
  std::string_view enter_transaction(long level);
  // Unwinds the body, if it has not ended.
  void abandon();

  long entry_level() const { return entry_level_; }
  bool running() const { return running_; }
  const Request& request() const { return request_; }
  void set_reply(Arguments values) { reply_.assign(values.begin(), values.end()); }
  // The value to QUIT with, or the text of the error to raise.
  const std::string& outcome() const { return outcome_; }

  // The body's side.
  Request& new_request(std::string_view label) { return request_.reset(label, level_); }
  // Has the request served, and returns the values of its reply, of which there must be `expected`.
  std::span<std::string> serve(size_t expected = 0);
  // A request for the value of the expression that the caller adds, and that value.
  Request& new_expression() { return request_.reset_to_expression(level_); }
  std::string evaluate();
  // As serve(), for a request after which M goes on `change` levels deeper.
  void serve_and_move(long change);
  // The level at which the next request will be served.
  long level() const { return level_; }
  // The level of the trap that gave the latest m::Error.
  long trapped_level() const { return trapped_level_; }

 private:
  enum class Wake { served, failed, restarted, abandoned };

  std::string_view wake(Wake reason);
  std::string_view end_at(long level);
  void run_body();

  const Entry* entry_ = nullptr;  // None tells the fiber to end.
  std::vector<std::string> arguments_;
  long entry_level_ = 0;
  long level_ = 0;
  long trapped_level_ = 0;
  int values_in_a_row_ = 0;  // Requests for a value served since the last label.
  bool running_ = false;
  Wake wake_reason_ = Wake::served;
  Request request_;
  std::vector<std::string> reply_;
  std::string outcome_;
  Fiber fiber_;
};

}  // namespace hostlayer::m
