// Stand-in for %OBJMAKE, which compiles the lines of an array as a routine.

#include <filesystem>

#include "base/command.h"
#include "base/files.h"
#include "envlib/pickrtn/routine_files.h"
#include "envlib/pickrtn/search_path.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

std::string object_directory(m::Frame& m, const std::string& directory) {
  if (!directory.empty()) return as_prefix(directory);
  for (const std::string& objects : pickrtn::directories(m.special("$zroutines"), pickrtn::FileKind::object))
    return pickrtn::absolute_directory(objects);
  return "";
}

// The source is kept in the subdirectory objmake/ of the object directory, where $TEXT finds it and the
// search path does not, so that no source of the routine is replaced. The object is made there too, and
// replaces the routine's only once it has compiled: one with errors would fail in every process.
void compile_lines(m::Frame& m, const std::string& routine, const std::string& array,
                   const std::string& directory) {
  if (!m::is_name(routine)) throw std::invalid_argument("Not a routine name: " + routine);
  const std::optional<m::NodeName> lines_node = m::parse_node_name(array);
  if (!lines_node) throw std::invalid_argument("Not an array of lines: " + array);
  std::string source;
  for (const auto& [number, line] : m.ref(*lines_node).children()) source += line.get() + "\n";
  const std::string objects = object_directory(m, directory);
  const std::string stem = pickrtn::file_stem(routine);
  std::filesystem::create_directories(objects + "objmake");
  const std::string source_file = objects + "objmake/" + stem + ".m";
  write_file(source_file, source);
  const std::string made_object = objects + "objmake/" + stem + ".o";
  const Command compile = Command("")
                              .path(m.intrinsic("$ztrnlnm", "gtm_dist") + "/mumps")
                              .word("-object=" + made_object)
                              .path(source_file);
  if (m.zsystem(compile.text()) != 0) {
    std::filesystem::remove(made_object);
    throw std::runtime_error("Routine " + routine + " did not compile");
  }
  std::filesystem::rename(made_object, objects + stem + ".o");
}

}  // namespace

M_ENTRY("^%OBJMAKE", compile_lines);

}  // namespace hostlayer::standins
