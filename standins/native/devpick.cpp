// Stand-in for DEVPICK, the application's device routine: a file, or this terminal for an empty answer
// or the name "0". Sets IO (0 for the terminal), IOTYP, IORM, IOSL, and ER to 1 when the operator quit;
// opens the chosen device for its caller, and checks the answer of a device field.

#include <filesystem>

#include "app/attach.h"
#include "app/errors.h"
#include "app/prompt.h"
#include "base/files.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

bool is_terminal(const std::string& name) { return name.empty() || name == "0"; }

void describe(m::Frame& m, const std::string& name) {
  const bool terminal = is_terminal(name);
  m.local("IO").set(terminal ? "0" : name);
  m.local("IOTYP").set(terminal ? "TRM" : "RMS");
  m.local("IORM").set(terminal ? 80 : 132);
  m.local("IOSL").set(terminal ? 24 : 60);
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
    if (is_terminal(*name)) return describe(m, *name);
    const app::Attached attached = app::attach_file(m, *name, mode, 2);
    if (attached) return describe(m, *name);
    m.write(attached.message, m::newline);
  }
}

// The answer X of a device field: this terminal, or a file in a directory that exists.
void check_answer(m::Frame& m) {
  const std::string answer = m.local("X").get();
  if (is_terminal(answer)) return;
  const std::string directory = std::filesystem::absolute(answer).parent_path();
  if (!is_directory(directory)) app::report_failure(m, "No directory " + directory);
}

void open_chosen(m::Frame& m, const std::string& device, const std::string& parameters) {
  m.local("ER").set(0);
  if (is_terminal(device)) return;
  const app::Attached attached =
      app::attach_file(m, device, parameters.empty() ? "WRITE/NEWV" : parameters, 2);
  if (attached) return;
  m.write(attached.message, m::newline);
  app::report_failure(m, attached.message);
}

}  // namespace

M_ENTRY("^DEVPICK", choose);
M_ENTRY("NAMED^DEVPICK", describe);
M_ENTRY("OPEN^DEVPICK", open_chosen);
M_ENTRY("VER^DEVPICK", check_answer);

}  // namespace hostlayer::standins
