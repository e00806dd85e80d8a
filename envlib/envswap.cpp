// %ENVSWAP: switches the process to the routines and globals of another environment.
//
// An environment NAME has its routine path in NAME_ROUTINES and its global directory in NAME_GBLDIR, as
// the runtime translates them. An empty global directory is the process's default one; an empty routine
// path would find no routine at all, not even the next one that the process calls, so it is never set.

#include <optional>

#include "app/prompt.h"
#include "mframe/frame.h"

namespace hostlayer::envswap {
namespace {

std::string global_directory(m::Frame& m, const std::string& name) {
  return m.intrinsic("$ztrnlnm", name + "_GBLDIR");
}

// Nothing when the environment has no routine path.
std::optional<std::string> routine_path(m::Frame& m, const std::string& name) {
  std::string path = m.intrinsic("$ztrnlnm", name + "_ROUTINES");
  if (path.empty()) return std::nullopt;
  return path;
}

void switch_routines(m::Frame& m, const std::string& name) {
  if (const auto path = routine_path(m, name)) m.set_special("$zroutines", *path);
}

void switch_globals(m::Frame& m, const std::string& name) {
  m.set_special("$zgbldir", global_directory(m, name));
}

// Switches both or neither: nothing without a routine path, and where the runtime refuses the global
// directory or the routine path, its error goes on with the process as it was.
void change(m::Frame& m, const std::string& routines, const std::string& globals) {
  const auto path = routine_path(m, routines);
  if (!path) return;
  const std::string globals_before = m.special("$zgbldir");
  switch_globals(m, globals);
  if (const auto refused = m.attempt([&] { m.set_special("$zroutines", *path); })) {
    m.set_special("$zgbldir", globals_before);
    m.raise(*refused);
  }
}

void converse(m::Frame& m) {
  const auto name = app::ask(m, "Change KRX directory to:  ");
  if (!name || name->empty()) return;
  if (m.intrinsic("$ztrnlnm", *name).empty() || !routine_path(m, *name)) {
    m.write(" ... invalid logical name.", m::newline);
    return;
  }
  change(m, *name, *name);
  m.write(" ... done", m::newline);
}

}  // namespace

M_ENTRY("^%ENVSWAP", [](m::Frame& m) { converse(m); });
M_ENTRY("CHANGE^%ENVSWAP", [](m::Frame& m, const std::string& routines, const std::string& globals) {
  change(m, routines, globals.empty() ? routines : globals);
});
M_ENTRY("RTNDIR^%ENVSWAP", switch_routines);
M_ENTRY("GBLDIR^%ENVSWAP", switch_globals);

}  // namespace hostlayer::envswap
