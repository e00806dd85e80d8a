// The DCL verbs that have a meaning on this machine's files. Each DCL text is also written to DCL.LOG
// in the spool directory, since that is all that becomes of the others.

#include <fcntl.h>
#include <unistd.h>

#include "app/oslayer.h"
#include "base/files.h"
#include "standins/native/dcl.h"

namespace hostlayer::standins {
namespace {

constexpr int64_t success = 1, not_found = 2;

// The first parameter after the qualifiers: a quoted value and what stands directly behind it.
std::string first_parameter(std::string_view rest) {
  take_while(rest, [](char c) { return c != ' '; });  // The qualifiers.
  take_while(rest, [](char c) { return c == ' '; });
  std::string parameter;
  if (take_prefix(rest, "\"")) {
    parameter = take_while(rest, [](char c) { return c != '"'; });
    take_prefix(rest, "\"");
  }
  return parameter + std::string(take_while(rest, [](char c) { return c != ' '; }));
}

void journal(m::Frame& m, std::string_view verb, std::string_view rest) {
  const std::string file = as_prefix(app::translate(m, "KAVU_SPOOL")) + "DCL.LOG";
  std::ignore = write_all(FileDescriptor::open(file, O_WRONLY | O_CREAT | O_APPEND).get(),
                          fmt::format("{}{}\n", verb, rest));
}

// DIR name lists the files of that name, whatever their type.
int64_t list_files(const std::string& name) {
  return matching_files(name + "*").empty() ? not_found : success;
}

// DEL takes the name with its version, which this machine does not keep.
int64_t delete_files(const std::string& spec) {
  int deleted = 0;
  for (const std::string& file : matching_files(before(spec, ";"))) deleted += ::unlink(file.c_str()) == 0;
  return deleted > 0 ? success : not_found;
}

}  // namespace

std::optional<int64_t> run_file_dcl(m::Frame& m, std::string_view verb, std::string_view rest) {
  journal(m, verb, rest);
  if (verb == "DIR") return list_files(first_parameter(rest));
  if (verb == "DEL" || verb == "DELETE") return delete_files(first_parameter(rest));
  return std::nullopt;
}

}  // namespace hostlayer::standins
