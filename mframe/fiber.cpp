#include "mframe/fiber.h"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace hostlayer::m {
namespace {

namespace context = boost::context;

// Only the pages in use are ever backed by memory. The runtime's signal handlers run on whichever stack
// is current, and at `mupip stop` so does its whole shutdown.
constexpr size_t stack_size = 2 << 20;

struct StackBounds {
  const void* bottom = nullptr;
  size_t size = 0;
};

// AddressSanitizer has to be told of every change of stack.
#ifdef __SANITIZE_ADDRESS__
void switching_to(const StackBounds& to) { __sanitizer_start_switch_fiber(nullptr, to.bottom, to.size); }
void switched_from(StackBounds& from) { __sanitizer_finish_switch_fiber(nullptr, &from.bottom, &from.size); }
void forget(const StackBounds& stack) { __asan_unpoison_memory_region(stack.bottom, stack.size); }
#else
void switching_to(const StackBounds&) {}
void switched_from(StackBounds&) {}
void forget(const StackBounds&) {}
#endif

}  // namespace

struct Fiber::Contexts {
  context::fiber inside, outside;
  StackBounds inside_stack, outside_stack;
};

Fiber::Fiber(std::function<void()> function) : contexts_(std::make_unique<Contexts>()) {
  context::protected_fixedsize_stack allocator(stack_size);
  const context::stack_context stack = allocator.allocate();
  contexts_->inside_stack = {static_cast<char*>(stack.sp) - stack.size, stack.size};
  contexts_->inside =
      context::fiber(std::allocator_arg, context::preallocated(stack.sp, stack.size, stack), allocator,
                     [&contexts = *contexts_, function = std::move(function)](context::fiber&& caller) {
                       switched_from(contexts.outside_stack);
                       contexts.outside = std::move(caller);
                       function();
                       switching_to(contexts.outside_stack);
                       return std::move(contexts.outside);
                     });
}

Fiber::~Fiber() { forget(contexts_->inside_stack); }

void Fiber::resume() {
  switching_to(contexts_->inside_stack);
  contexts_->inside = std::move(contexts_->inside).resume();
  switched_from(contexts_->inside_stack);
}

void Fiber::suspend() {
  switching_to(contexts_->outside_stack);
  contexts_->outside = std::move(contexts_->outside).resume();
  switched_from(contexts_->outside_stack);
}

}  // namespace hostlayer::m
