// A trap of the routine's own, for Frame::attempt(): errors go to the label at the scope's level.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::pickrtn {

// The label must be the line `goto failed^%MFRAME`.
inline void install_trap(m::Frame& m, std::string_view label) {
  m.hide({"$ztrap"});
  m.set_special("$ztrap", fmt::format("zgoto {}:{}", m.special("$zlevel"), label));
}

// The principal device's Ctrl-C trap and the code that it runs; empty texts turn both off.
inline void set_interrupt_trapping(m::Frame& m, const std::string& ctrap, const std::string& exception) {
  m.use_principal({{"ctrap", ctrap}, {"exception", exception}});
}

// Runs the step and gives the error that ended it, which the trap of the scope around it took: what
// follows still runs at that scope's level and under its trap.
inline std::optional<m::Error> until_error(const std::function<void()>& step) {
  try {
    step();
    return std::nullopt;
  } catch (const m::Error& error) {
    return error;
  }
}

// The same, starting the step again whenever a Ctrl-C ends it.
inline std::optional<m::Error> despite_ctrl_c(const std::function<void()>& step) {
  for (;;)
    if (std::optional<m::Error> error = until_error(step); !error || !error->is("CTRAP")) return error;
}

}  // namespace hostlayer::pickrtn
