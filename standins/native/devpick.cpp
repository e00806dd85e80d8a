// Stand-in for DEVPICK, the application's device routine. A file, or this terminal for an empty answer.
// Sets IO (0 for the terminal), IOTYP, IORM, IOSL, and ER to 1 when the operator quit.

#include "app/attach.h"
#include "app/prompt.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

void describe(m::Frame& m, const std::string& name, const char* type, int right_margin, int page_length) {
  m.local("IO").set(name);
  m.local("IOTYP").set(type);
  m.local("IORM").set(right_margin);
  m.local("IOSL").set(page_length);
  m.local("ER").set(0);
}

void choose(m::Frame& m, const std::string& mode) {
  m.use_principal();
  for (;;) {
    const std::optional<std::string> name = app::ask(m, "File (Return for this terminal): ");
    m.write(m::newline);
    if (!name) {
      m.local("ER").set(1);
      return;
    }
    if (name->empty()) return describe(m, "0", "TRM", 80, 24);
    const app::Attached attached = app::attach_file(m, *name, mode, 2);
    if (attached) return describe(m, *name, "RMS", 132, 60);
    m.write(attached.message, m::newline);
  }
}

}  // namespace

M_ENTRY("^DEVPICK", choose);

}  // namespace hostlayer::standins
