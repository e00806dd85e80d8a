// Stand-in for the application's routine archive: its writer %ARCWRITE, with the writer's line formatter,
// and its reader %ARCREAD.
//
// An archive is two header lines (its description, then when it was written and how many routines it
// holds), and then each routine as a line "ROUTINE name count" followed by its count of source lines.
// It ends with a line "END count". A reader that misses that line, or finds any other, loads nothing.

#include <unistd.h>

#include <filesystem>
#include <map>

#include "base/command.h"
#include "base/files.h"
#include "dbtools/transfer_file.h"
#include "envlib/codeinf.h"
#include "envlib/pickrtn/search_path.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

constexpr std::string_view routine_mark = "ROUTINE ";
constexpr std::string_view end_mark = "END ";

std::string source_file(const std::string& directory, const std::string& routine) {
  return as_prefix(directory) + pickrtn::file_stem(routine) + ".m";
}

// Writes the routines of `list` (name = directory) to the open device. Returns how many it wrote; a
// routine that cannot be read stops it with an error, so that no archive lacks one silently.
int64_t write_archive(m::Frame& m, const std::string& device, const std::string& description, bool listed) {
  std::map<std::string, std::string> sources;
  for (const auto& [routine, directory] : m.local("list").children()) {
    const std::string file = source_file(directory.get(), routine);
    std::optional<std::string> text = read_file(file);
    if (!text) throw std::runtime_error(fmt::format("Cannot read the routine {} in {}", routine, file));
    sources.emplace(routine, std::move(*text));
  }
  const m::Horolog now = m.now();
  m.use(device);
  m.write(description, m::newline, "Written ", now.text(), " with ", sources.size(), " routines", m::newline);
  for (const auto& [routine, text] : sources) {
    const std::vector<std::string> lines = split_lines(text);
    m.write(routine_mark, routine, " ", lines.size(), m::newline);
    for (const std::string& line : lines) m.write(line, m::newline);
  }
  m.write(end_mark, sources.size(), m::newline);
  if (listed) {
    m.use_principal();
    for (const auto& entry : sources) m.write(entry.first, m::tab(10));
  }
  return static_cast<int64_t>(sources.size());
}

// A source line as the archive's listings show it: each TAB turned into blanks up to the next multiple of 8.
std::string archive_form(std::string_view line) {
  std::string shown;
  for (const char c : line) {
    if (c != '\t') {
      shown += c;
      continue;
    }
    do shown += ' ';
    while (shown.size() % 8 != 0);
  }
  return shown;
}

// The object directory that the search path gives the source directory, or the directory itself.
std::string object_directory(m::Frame& m, const std::string& directory) {
  const std::filesystem::path wanted = std::filesystem::weakly_canonical(directory);
  for (const pickrtn::PathElement& element : pickrtn::parse_search_path(m.special("$zroutines")))
    for (const std::string& sources : element.sources)
      if (!element.is_library && std::filesystem::weakly_canonical(sources) == wanted) return element.objects;
  return directory;
}

struct Loaded {
  std::string routine;
  std::string text;
};

// The routines of the archive body on the device; an archive that is cut or malformed throws.
std::vector<Loaded> read_body(m::Frame& m, const std::string& device) {
  transfer::DeviceLines lines(m, device);
  std::vector<Loaded> routines;
  for (;;) {
    const std::optional<std::string> head = lines.next();
    if (!head) throw std::runtime_error("The routine archive ends before its end line");
    std::string_view rest = *head;
    if (take_prefix(rest, end_mark)) {
      if (rest != std::to_string(routines.size()))
        throw std::runtime_error(fmt::format("The routine archive is damaged: {}", *head));
      return routines;
    }
    const bool is_routine = take_prefix(rest, routine_mark);
    const std::vector<std::string> words = split(rest, " ");
    if (!is_routine || words.size() != 2 || !m::is_name(words[0]) || !is_digits(words[1]))
      throw std::runtime_error(fmt::format("The routine archive is damaged: {}", *head));
    Loaded routine{words[0], ""};
    for (int64_t count = m::as_integer(words[1]); count > 0; --count) {
      const std::optional<std::string> line = lines.next();
      if (!line) throw std::runtime_error("The routine archive ends within the routine " + routine.routine);
      routine.text += *line + "\n";
    }
    routines.push_back(std::move(routine));
  }
}

// Reads the body into the directory: all routines, or those of `list` in mode "D". Nothing is written
// until the whole body has been read. Each routine file is replaced whole.
void read_archive(m::Frame& m, const std::string& device, const std::string& directory,
                  const std::string& mode, bool quiet, bool compile, const std::string& relink) {
  if (mode != "A" && mode != "D") throw std::invalid_argument("The archive mode is A or D, not " + mode);
  if (!is_directory(directory)) throw std::runtime_error("No routine directory " + directory);
  std::vector<Loaded> routines = read_body(m, device);
  if (mode == "D")
    std::erase_if(routines, [&](const Loaded& one) { return !m.local("list", one.routine).exists(); });
  m.use_principal();
  Command compiler = Command("cd").path(object_directory(m, directory)).add(" &&");
  compiler.path(m.intrinsic("$ztrnlnm", "gtm_dist") + "/mumps");
  for (const Loaded& routine : routines) {
    const std::string file = source_file(directory, routine.routine);
    replace_file(file, routine.text);
    compiler.path(std::filesystem::absolute(file).string());
    if (!quiet) m.write(m::newline, routine.routine);
  }
  if (compile && !routines.empty()) m.zsystem(compiler.add(" >/dev/null 2>&1").text());
  if (m::is_true(relink) && mode == "A") codeinf::relink(m, true);
}

}  // namespace

M_ENTRY("EXT^%ARCWRITE", write_archive);
M_ENTRY("FORMAT^%ARCWRITE", archive_form);
M_ENTRY("EXT^%ARCREAD", read_archive);

}  // namespace hostlayer::standins
