// Stand-in for SCRIBE, the application's full-screen editor: the site's editor on a file of the text.

#include "base/command.h"
#include "base/files.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

void edit(m::Frame& m, const std::string& buffer) {
  const TemporaryDirectory directory;
  const std::string file = directory.path() + "/text";
  write_file(file, replace_all(buffer, "\r\n", "\n") + (buffer.empty() ? "" : "\n"));
  if (m.zsystem(Command("${EDITOR:-vi}").path(file).text()) != 0) return;
  std::string edited = read_file(file).value_or("");
  if (edited.ends_with('\n')) edited.pop_back();
  m.local("buf").set(replace_all(edited, "\n", "\r\n"));
}

}  // namespace

M_ENTRY("^SCRIBE", edit);

}  // namespace hostlayer::standins
