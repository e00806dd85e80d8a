// Stand-ins for %ERRHOOK's error words and for FAULTLOG, the application's error logger.

#include <fcntl.h>

#include "app/oslayer.h"
#include "base/files.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

struct ErrorWord {
  const char* mnemonic;  // The runtime's.
  const char* word;      // The application's.
};

constexpr ErrorWord error_words[] = {
    {"CTRAP", "INTERRUPT"},
    {"CTRLC", "INTERRUPT"},
    {"ZLINKFILE", "NOROUTINE"},
    {"LABELMISSING", "NOLINE"},
    {"LABELUNKNOWN", "NOLINE"},
    {"OFFSETINV", "NOLINE"},
    {"STACKCRIT", "STACKCRIT"},
    {"STACKOFLOW", "STACKCRIT"},
    {"DBPRIVERR", "FILE_PROTECTION"},
    {"ENO13", "FILE_PROTECTION"},
    {"NETFAIL", "NETWORK_ERROR"},
    {"NETDBOPNERR", "NETWORK_ERROR"},
    {"BADSRVRNETMSG", "NETWORK_ERROR"},
};

std::string error_word(const std::string& status) {
  const m::Error error(status);
  for (const auto& [mnemonic, word] : error_words)
    if (error.is(mnemonic)) return word;
  return m::piece(before(error.message(), ","), "-", 3);
}

// The logger is called from traps, so it uses no M device and never fails.
void log_fault(m::Frame& m, const std::string& text) {
  const std::string line =
      fmt::format("{} {} {}\n", m.intrinsic("$zdate", m.now().text(), "YEAR-MM-DD 24:60:SS"),
                  m.special("$job"), trim(replace_all(text, "\n", " ")));
  const std::string file = as_prefix(app::translate(m, "KAVU_SPOOL")) + "FAULTLOG.LOG";
  std::ignore = write_all(FileDescriptor::open(file, O_WRONLY | O_CREAT | O_APPEND).get(), line);
}

}  // namespace

M_ENTRY("ETLOC^%ERRHOOK", error_word);
M_ENTRY("ZE^FAULTLOG", log_fault);

}  // namespace hostlayer::standins
