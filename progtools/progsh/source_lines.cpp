#include "progtools/progsh/source_lines.h"

#include "base/files.h"
#include "base/text.h"
#include "envlib/pickrtn/search_path.h"

namespace hostlayer::progsh {
namespace {

std::optional<std::string> read_source(m::Frame& m, const std::string& routine) {
  if (!m::is_name(routine)) return std::nullopt;
  const std::string file =
      pickrtn::file_stem(routine) + std::string(pickrtn::file_type(pickrtn::FileKind::source));
  for (const std::string& directory :
       pickrtn::directories(m.special("$zroutines"), pickrtn::FileKind::source))
    if (std::optional<std::string> text = read_file(as_prefix(directory) + file)) return text;
  return std::nullopt;
}

// As $TEXT gives a line: each tab between the label and the first command is a blank.
void blank_line_start(std::string& line) {
  for (size_t at = line.find_first_of(" \t"); at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at)
    line[at] = ' ';
}

}  // namespace

std::vector<std::string> routine_lines(m::Frame& m, const std::string& routine) {
  std::vector<std::string> lines;
  if (const std::optional<std::string> text = read_source(m, routine)) {
    lines.push_back(routine);
    for (std::string& line : split_lines(*text)) {
      if (line.ends_with('\r')) line.pop_back();
      blank_line_start(line);
      lines.push_back(std::move(line));
    }
    return lines;
  }
  for (std::string line; !(line = m.source_line(routine, "", static_cast<int64_t>(lines.size()))).empty();)
    lines.push_back(std::move(line));
  return lines;
}

}  // namespace hostlayer::progsh
