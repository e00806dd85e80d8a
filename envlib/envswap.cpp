// %ENVSWAP: switches the process to the routines and globals of another environment.

#include "app/prompt.h"
#include "mframe/frame.h"

namespace hostlayer::envswap {
namespace {

void converse(m::Frame& m) {
  const auto name = app::ask(m, "Change KRX directory to:  ");
  if (!name || name->empty()) return;
  if (m.intrinsic("$ztrnlnm", *name).empty()) {
    m.write(" ... invalid logical name.", m::newline);
    return;
  }
  m.run("CHANGE^%ENVSWAP", *name);
  m.write(" ... done", m::newline);
}

}  // namespace

M_ENTRY("^%ENVSWAP", [](m::Frame& m) { converse(m); });

}  // namespace hostlayer::envswap
