// Frame: scopes, traps and transactions. A trap or a restart takes M back to a lower level by itself, so
// these compare levels to learn which scopes are still there to be left.

#include "mframe/activation.h"
#include "mframe/frame.h"

namespace hostlayer::m {

void Frame::leave_to(long level) {
  while (call_.level() > level) {
    call_.new_request("leave^%MFRAME");
    call_.serve_and_move(-1);
  }
}

void Frame::run_scope(const Block& block, std::string_view enter) {
  const long outer_level = call_.level();
  call_.new_request(enter);
  call_.serve_and_move(+1);
  try {
    block();
  } catch (const Abandoned&) {
    throw;
  } catch (...) {
    leave_to(outer_level);
    throw;
  }
  leave_to(outer_level);
}

std::optional<Error> Frame::attempt(const Block& block) {
  return attempt([&] { command("trap^%MFRAME"); }, block);
}

std::optional<Error> Frame::attempt(const Block& install, const Block& block) {
  const long outer_level = call_.level();
  try {
    run_scope([&] {
      install();
      try {
        block();
      } catch (const Error&) {
        throw;
      } catch (const std::exception& error) {
        raise(error.what());
      }
    });
    return std::nullopt;
  } catch (const Error& error) {
    if (call_.trapped_level() <= outer_level) throw;  // An outer trap's.
    leave_to(outer_level);
    return error;
  }
}

void Frame::with_cleanup(const Block& block, const Block& cleanup) {
  const std::optional<Error> error = attempt(block);
  cleanup();
  if (error) raise(*error);
}

void Frame::raise(const Value& text) {
  call_.new_request("error^%MFRAME").unnamed_value(text.text());
  call_.serve();
  throw Abandoned{};
}

void Frame::raise(const Error& error) {
  call_.new_request("reraise^%MFRAME").unnamed_value(error.ecode()).unnamed_value(error.what());
  call_.serve();
  throw Abandoned{};
}

// The request that enters the scope also starts the transaction, and the one that commits it leaves the
// scope.
void Frame::transaction(const Block& block) {
  const auto until_committed = [&] {
    const long level = call_.level();
    for (;;) {
      try {
        block();
        call_.new_request("commit^%MFRAME");
        return call_.serve_and_move(-1);
      } catch (const Restarted&) {
        if (call_.level() < level) throw;  // The restart is an outer transaction's.
      } catch (const Abandoned&) {
        throw;
      } catch (...) {
        if (call_.level() == level) command("trollback^%MFRAME");  // Else the trap's ZGOTO has done it.
        throw;
      }
    }
  };
  run_scope(until_committed, "transaction^%MFRAME");
}

}  // namespace hostlayer::m
