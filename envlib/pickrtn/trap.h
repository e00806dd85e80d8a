// A trap of the routine's own, for Frame::attempt(): errors go to the label at the scope's level.
#pragma once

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

}  // namespace hostlayer::pickrtn
