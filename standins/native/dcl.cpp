#include "standins/native/dcl.h"

#include <algorithm>
#include <array>

namespace hostlayer::standins {
namespace {

// Even, and not 0: a failure to those who read it as VMS does and to those who read it as Linux does.
constexpr int64_t failure = 2;

constexpr std::array verbs{"BACKUP", "COPY",  "DEL",   "DELETE", "DIR",   "DISM", "DISMOUNT",
                           "INIT",   "MOUNT", "PRINT", "PURGE",  "REPLY", "SET",  "SUBMIT"};

}  // namespace

std::optional<int64_t> run_dcl(m::Frame&, std::string_view command) {
  take_prefix(command, "$ ");
  const std::string_view verb = command.substr(0, command.find_first_of(" /"));
  if (std::ranges::find(verbs, verb) == verbs.end()) return std::nullopt;
  return failure;
}

}  // namespace hostlayer::standins
