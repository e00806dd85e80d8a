// A trap of the routine's own, for Frame::attempt(): errors go to the label at the scope's level.
#pragma once

#include <string_view>

#include "mframe/frame.h"

namespace hostlayer::pickrtn {

// The label must be the line `goto failed^%MFRAME`.
inline void install_trap(m::Frame& m, std::string_view label) {
  m.hide({"$ztrap"});
  m.set_special("$ztrap", fmt::format("zgoto {}:{}", m.special("$zlevel"), label));
}

}  // namespace hostlayer::pickrtn
