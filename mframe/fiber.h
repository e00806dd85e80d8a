// A C++ call stack that can be left in the middle and entered again.
//
// After a switch the processor mispredicts every return until the stack is back below the frames that
// made it, so the hot callers on both sides inline the switch and all that lies between
// ([[gnu::flatten]]); across files that takes the link-time optimisation of the release build.
#pragma once

#include <functional>
#include <memory>

namespace hostlayer::m {

class Fiber {
 public:
  // The function starts at the first resume(), and must not throw.
  explicit Fiber(std::function<void()> function);
  // The function must have returned.
  ~Fiber();

  // Runs the function until it suspends or returns.
  void resume();
  // From inside the function: goes back to the caller of resume().
  void suspend();

 private:
  struct Contexts;
  std::unique_ptr<Contexts> contexts_;
};

}  // namespace hostlayer::m
