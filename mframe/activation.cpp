#include "mframe/activation.h"

#include <array>

#include "mframe/frame.h"

namespace hostlayer::m {

// One fiber serves call after call, since making one costs far more than a call does.
Activation::Activation()
    : fiber_([this] {
        while (entry_) {
          run_body();
          fiber_.suspend();
        }
      }) {}

Activation::~Activation() {
  abandon();
  entry_ = nullptr;
  fiber_.resume();
}

std::string_view Activation::begin(const Entry& entry, long level, Arguments arguments) {
  entry_ = &entry;
  arguments_.assign(arguments.begin(), arguments.end());  // The runtime may move its own copies.
  entry_level_ = level_ = level;
  running_ = true;
  return wake(Wake::served);
}

std::string_view Activation::resume(long level) {
  // At another level than the body expects, a trap of the caller's has quit one of the body's scopes.
  // Scopes are our own affair, so for the caller that ends the entry.
  if (!running_ || level != level_) return end_at(level);
  return wake(Wake::served);
}

std::string_view Activation::fail(long level, std::string_view status) {
  if (!running_) return end_at(level);
  trapped_level_ = level_ = level;
  // The serving routine has replied with the error's $ECODE before it cleared it.
  const std::string ecode = reply_.empty() ? "" : reply_.front();
  const std::array<std::string_view, 2> error{status, ecode};
  set_reply(error);
  return wake(Wake::failed);
}

std::string_view Activation::enter_transaction(long level) {
  if (!running_) return end_at(level);
  const bool first_pass = level == level_ && request_.target() == "transaction^%MFRAME";
  level_ = level;
  return wake(first_pass ? Wake::served : Wake::restarted);
}

void Activation::abandon() {
  if (running_) wake(Wake::abandoned);
}

// The text of a request for a value is the argument of the GOTO that serves it. The runtime runs that
// text one indirection deeper than the GOTO, and only a GOTO to a label takes the indirections back. So
// now and then such a request goes by way of the label eval, which runs the same text.
std::string_view Activation::wake(Wake reason) {
  wake_reason_ = reason;
  fiber_.resume();
  constexpr int most_values_in_a_row = 16;
  if (!request_.is_expression()) {
    values_in_a_row_ = 0;
  } else if (++values_in_a_row_ == most_values_in_a_row) {
    values_in_a_row_ = 0;
    return "eval^%MFRAME";
  }
  return request_.target();
}

std::string_view Activation::end_at(long level) {
  abandon();
  return level > entry_level_ ? "leave^%MFRAME" : "quit^%MFRAME";
}

void Activation::run_body() {
  std::string_view ending = "raise^%MFRAME";
  try {
    std::array<std::string_view, max_arguments> arguments;
    std::ranges::copy(arguments_, arguments.begin());
    Frame frame(*this);
    std::optional<Error> unhandled;
    try {
      outcome_ = entry_->run(&frame, {arguments.data(), arguments_.size()});
      ending = "done^%MFRAME";
    } catch (const Error& error) {
      unhandled = error;
    }
    if (unhandled) frame.raise(*unhandled);  // An M error that the body has not handled goes on as it came.
  } catch (const Abandoned&) {
  } catch (const Jump& jump) {
    outcome_ = jump.target;
    ending = outcome_;
  } catch (const Error& error) {
    outcome_ = error.message();
  } catch (const std::exception& error) {
    outcome_ = error.what();
  } catch (...) {
    outcome_ = "Unknown C++ exception";
  }
  request_.reset(ending, level_);
  running_ = false;
}

[[gnu::flatten]] std::span<std::string> Activation::serve(size_t expected) {
  if (wake_reason_ == Wake::abandoned) throw Abandoned{};
  reply_.clear();
  fiber_.suspend();
  switch (wake_reason_) {
    case Wake::served:
      if (reply_.size() >= expected) return reply_;
      throw Jump{"quit^%MFRAME"};  // A trap of the caller's has quit the block that was to reply.
    case Wake::failed:
      throw Error(reply_.at(0), reply_.at(1));
    case Wake::restarted:
      throw Restarted{};
    case Wake::abandoned:
      break;
  }
  throw Abandoned{};
}

[[gnu::flatten]] std::string Activation::evaluate() {
  request_.code(")");
  return std::move(serve(1).front());
}

void Activation::serve_and_move(long change) {
  level_ += change;
  serve();
}

}  // namespace hostlayer::m
