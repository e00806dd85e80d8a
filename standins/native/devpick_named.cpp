// Stand-in for DEVPICK's choice without a dialogue, and its opening of the chosen device.

#include "app/attach.h"
#include "app/errors.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

// A file of that name, or this terminal for none.
void take_named(m::Frame& m, const std::string& name) {
  const bool terminal = name.empty() || name == "0";
  m.local("IO").set(terminal ? "0" : name);
  m.local("IOTYP").set(terminal ? "TRM" : "RMS");
  m.local("IORM").set(terminal ? 80 : 132);
  m.local("IOSL").set(terminal ? 24 : 60);
  m.local("ER").set(0);
}

void open_chosen(m::Frame& m, const std::string& device, const std::string& parameters) {
  m.local("ER").set(0);
  if (device.empty() || device == "0") return;
  const app::Attached attached =
      app::attach_file(m, device, parameters.empty() ? "WRITE/NEWV" : parameters, 2);
  if (attached) return;
  m.write(attached.message, m::newline);
  app::report_failure(m, attached.message);
}

}  // namespace

M_ENTRY("NAMED^DEVPICK", take_named);
M_ENTRY("OPEN^DEVPICK", open_chosen);

}  // namespace hostlayer::standins
