#include "standins/native/dcl_record.h"

#include <fcntl.h>

#include "app/oslayer.h"
#include "base/files.h"
#include "standins/native/dcl.h"

namespace hostlayer::standins {
namespace {

constexpr int64_t success = 1, not_found = 2;

void record(m::Frame& m, std::string_view command) {
  const std::string file = as_prefix(app::translate(m, "KAVU_SPOOL")) + "DCL.LOG";
  std::ignore = write_all(FileDescriptor::open(file, O_WRONLY | O_CREAT | O_APPEND).get(),
                          fmt::format("{}\n", command));
}

// The first parameter after the verb and its qualifiers, without its quotes.
std::string first_parameter(std::string_view command) {
  take_while(command, [](char c) { return c != ' '; });
  take_while(command, [](char c) { return c == ' '; });
  std::string parameter;
  if (take_prefix(command, "\"")) {
    parameter = take_while(command, [](char c) { return c != '"'; });
    take_prefix(command, "\"");
  }
  return parameter + std::string(take_while(command, [](char c) { return c != ' '; }));
}

// DIR name: the files of that name, whatever their type.
int64_t list_files(std::string_view command) {
  return matching_files(first_parameter(command) + "*").empty() ? not_found : success;
}

}  // namespace

std::optional<int64_t> run_recorded_dcl(m::Frame& m, std::string_view command) {
  const std::optional<int64_t> status = run_dcl(m, command);
  if (!status) return status;
  record(m, command);
  take_prefix(command, "$ ");
  return command.starts_with("DIR/") || command.starts_with("DIR ") ? list_files(command) : status;
}

}  // namespace hostlayer::standins
