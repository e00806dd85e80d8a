#include "hostops/hostops/files.h"

#include "base/files.h"
#include "envlib/envpath.h"
#include "hostops/hostops/operation.h"

namespace hostlayer::hostops {
namespace {

// The options of `ls` that the qualifiers ask for: SIZ for sizes, DAT for the long form.
Command listing(const std::string& qualifiers) {
  Command command("ls -1p");
  for (const std::string& part : split(qualifiers, "/")) {
    if (contains(part, "SIZ"))
      command.add(" -s");
    else if (contains(part, "DAT"))
      command.add(" -l");
  }
  return command;
}

// A directory that is a logical name becomes its translation.
std::string directory_named(m::Frame& m, const std::string& directory) {
  const std::string translation = app::translate(m, directory);
  return translation.empty() ? directory : translation;
}

int64_t list_directory(m::Frame& m, const std::string& directory, const std::string& files,
                       const std::string& qualifiers) {
  Command command = listing(qualifiers);
  if (!files.empty())
    command.add(" --").operand_pattern(envpath::file(m, files, directory_named(m, directory)));
  return app::run_command(m, command);
}

int list_into_file(m::Frame& m, const std::string& output, const std::string& directory,
                   const std::string& files, const std::string& qualifiers) {
  Command list = listing(qualifiers);
  if (!files.empty()) list.add(" --").operand_pattern(files);
  // Where the directory is missing, no other is listed in its place.
  Command command("cd");
  command.path(directory_named(m, directory)).add(" && ").add(list.text());
  return run_for_flag(m, command.output_to(output));
}

int copy_file(m::Frame& m, const std::string& source, const std::string& target) {
  return run_for_flag(m, Command("cp").path(source).path(target));
}

int append_file(m::Frame& m, const std::string& source, const std::string& target) {
  if (!file_exists(target)) return copy_file(m, source, target);
  return run_for_flag(m, Command("cat").path(source).add(" >>").path(target));
}

// The file that a line of a size listing names: "  12 name". Directories and the total have none.
std::string file_named(std::string_view line) {
  if (line.empty() || to_upper(line.substr(0, 5)) == "TOTAL") return "";
  const std::string name = m::piece(trim_left(line), " ", 2);
  if (name.empty() || name.ends_with('/')) return "";
  return last_path_part(name);
}

}  // namespace

void delete_files(m::Frame& m, const std::string& files, const std::string& directory) {
  Command command("rm -f");
  bool any = false;
  for (const std::string& part : split(files, ",")) {
    const std::string name = before(part, ";");
    if (name.empty()) continue;
    command.pattern(directory.empty() ? name : envpath::file(m, name, directory));
    any = true;
  }
  if (any) app::run_command(m, command);
}

M_ENTRY("DIR^%HOSTOPS", list_directory);
M_ENTRY("DIROUT^%HOSTOPS", list_into_file);
M_ENTRY("COPYFIL^%HOSTOPS", copy_file);
M_ENTRY("MERGE^%HOSTOPS", append_file);
M_ENTRY("FILENAM^%HOSTOPS", file_named);

M_ENTRY("DELETE^%HOSTOPS", [](m::Frame& m, const std::string& files, const std::string& directory) {
  delete_files(m, files, directory);
  return 0;
});

}  // namespace hostlayer::hostops
