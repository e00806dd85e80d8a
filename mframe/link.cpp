// The external calls of the package `hostlayer` (link.calls), which only entry labels and %MFRAME make.

#include <array>
#include <cstring>
#include <memory>

#include "mframe/activation.h"
#include "mframe/runtime_api.h"

namespace hostlayer::m {
namespace {

// The calls in progress, innermost last. M leaves frames without telling us (an error, a ZGOTO, a
// restart), so a call stays here until the link is next used at or below its level.
class CallStack {
 public:
  Activation& push(long level) {
    unwind_above(level - 1);
    if (depth_ == activations_.size()) activations_.push_back(std::make_unique<Activation>());
    return *activations_[depth_++];
  }

  // The call that the serving routine is working for at `level`, once those above it have been unwound.
  Activation* current(long level) {
    unwind_above(level);
    return depth_ > 0 ? activations_[depth_ - 1].get() : nullptr;
  }

  // The call whose request is being served, which may be from a block one level deeper.
  Activation* requesting(long level) const {
    for (size_t i = depth_; i-- > 0;)
      if (activations_[i]->running() && activations_[i]->entry_level() <= level) return activations_[i].get();
    return nullptr;
  }

 private:
  void unwind_above(long level) {
    while (depth_ > 0 && activations_[depth_ - 1]->entry_level() > level) activations_[--depth_]->abandon();
    if (activations_.size() > depth_ + max_spare) activations_.resize(depth_ + max_spare);
  }

  static constexpr size_t max_spare = 16;
  std::vector<std::unique_ptr<Activation>> activations_;  // The first depth_ are in use.
  size_t depth_ = 0;
};

CallStack& calls() {
  // Never destroyed: the runtime may end the process from inside a fiber.
  static auto& stack = *new CallStack;
  return stack;
}

// The runtime does not align the descriptors that it passes.
std::string_view view(const void* descriptor) {
  gtm_string_t text;
  std::memcpy(&text, descriptor, sizeof text);
  return {text.address, static_cast<size_t>(text.length)};
}

// The runtime copies the result and frees both blocks.
gtm_string_t* to_m(std::string_view text) {
  auto* result = static_cast<gtm_string_t*>(gtm_malloc(sizeof(gtm_string_t)));
  result->length = text.size();
  result->address = static_cast<char*>(gtm_malloc(text.size() + 1));
  text.copy(result->address, text.size());
  return result;
}

// Where the serving routine goes next, which holds no NUL. The runtime copies it and frees the block.
gtm_char_t* to_target(std::string_view target) {
  auto* result = static_cast<char*>(gtm_malloc(target.size() + 1));
  target.copy(result, target.size());
  result[target.size()] = '\0';
  return result;
}

// A plain call has no way to name an error. The one that it can cause is MAXSTRLEN.
gtm_string_t* failure() { return to_m(std::string(max_string_length + 1, ' ')); }

// The first `count` of the strings that a call may pass.
template <size_t capacity>
class Passed {
 public:
  Passed(int count, const std::array<const gtm_string_t*, capacity>& strings) {
    for (; static_cast<int>(count_) < count; ++count_) views_[count_] = view(strings[count_]);
  }
  operator Arguments() const { return {views_.data(), count_}; }

 private:
  std::array<std::string_view, capacity> views_;
  size_t count_ = 0;
};

// Where a call goes that reaches the serving routine without having begun.
constexpr std::string_view stray = "stray^%MFRAME";

const Entry missing_body("", [](Frame&, const std::string& name) {
  throw std::logic_error("No C++ body for the entry " + name);
});

}  // namespace

using Text = const gtm_string_t*;

// The calls that M makes most often inline all that they call: see Fiber.
extern "C" {

[[gnu::flatten]] gtm_char_t* hostlayer_begin(int count, long level, Text name, Text a, Text b, Text c, Text d,
                                             Text e, Text f, Text g, Text h, Text i, Text j) noexcept try {
  Activation& call = calls().push(level);
  if (const Entry* entry = Entry::find(view(name)))
    return to_target(
        call.begin(*entry, level, Passed<max_arguments>(count - 2, {a, b, c, d, e, f, g, h, i, j})));
  return to_target(call.begin(missing_body, level, Passed<1>(1, {name})));
} catch (...) {
  return to_target("nostack^%MFRAME");
}

[[gnu::flatten]] gtm_string_t* hostlayer_pure(int count, Text name, Text a, Text b, Text c, Text d, Text e,
                                              Text f, Text g, Text h, Text i, Text j) noexcept try {
  const Entry* entry = Entry::find(view(name));
  if (!entry || !entry->is_pure()) return failure();
  return to_m(entry->run(nullptr, Passed<max_arguments>(count - 1, {a, b, c, d, e, f, g, h, i, j})));
} catch (...) {
  return failure();
}

[[gnu::flatten]] gtm_char_t* hostlayer_resume(int count, long level, Text value) noexcept {
  Activation* call = calls().current(level);
  if (call && count > 1) call->set_reply(Passed<1>(1, {value}));
  return to_target(call ? call->resume(level) : stray);
}

gtm_char_t* hostlayer_fail(int, long level, Text status) noexcept {
  Activation* call = calls().current(level);
  return to_target(call ? call->fail(level, view(status)) : stray);
}

gtm_char_t* hostlayer_transact(int, long level) noexcept {
  Activation* call = calls().current(level);
  return to_target(call ? call->enter_transaction(level) : stray);
}

void hostlayer_reply(int count, long level, Text a, Text b, Text c, Text d, Text e, Text f, Text g, Text h,
                     Text i, Text j) noexcept {
  if (Activation* call = calls().requesting(level))
    call->set_reply(Passed<max_reply>(count - 1, {a, b, c, d, e, f, g, h, i, j}));
}

gtm_string_t* hostlayer_code(int, long level) noexcept {
  const Activation* call = calls().requesting(level);
  return call ? to_m(call->request().code()) : failure();
}

gtm_string_t* hostlayer_value(int, long level, long index) noexcept {
  const Activation* call = calls().requesting(level);
  return call ? to_m(call->request().value_at(index)) : failure();
}

gtm_string_t* hostlayer_outcome(int, long level) noexcept {
  const Activation* call = calls().current(level);
  return call ? to_m(call->outcome()) : failure();
}

}  // extern "C"
}  // namespace hostlayer::m
