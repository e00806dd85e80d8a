#include "progtools/srcread/source.h"

#include <cerrno>
#include <stdexcept>

#include "app/oslayer.h"
#include "base/files.h"
#include "base/text.h"
#include "envlib/pickrtn/search_path.h"
#include "envlib/pickrtn/selector.h"

namespace hostlayer::srcread {

std::optional<std::vector<std::string>> read_lines(const std::string& file) {
  const std::optional<std::string> contents = read_file(file);
  if (!contents) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw_system_error("Cannot read " + file);
  }
  std::vector<std::string> lines = split_lines(*contents);
  for (size_t number = 0; number < lines.size(); ++number) {
    std::string& line = lines[number];
    if (line.ends_with('\r')) line.pop_back();
    if (line.size() > m::max_string_length)
      throw std::runtime_error(
          fmt::format("Line {} of {} is longer than {} bytes", number + 1, file, m::max_string_length));
  }
  return lines;
}

std::optional<std::string> find_source(const std::vector<std::string>& directories, std::string_view routine,
                                       const std::vector<std::string>& types) {
  if (!m::is_name(routine)) return std::nullopt;
  const std::string stem = pickrtn::file_stem(routine);
  for (const std::string& directory : directories)
    for (const std::string& type : types)
      if (const std::string file = as_prefix(directory) + stem + type; is_regular_file(file)) return file;
  return std::nullopt;
}

std::optional<std::string> routine_source(m::Frame& m, std::string_view routine) {
  const std::string type = m::is_true(app::platform_name(m)) ? ".M" : ".m";
  return find_source(pickrtn::search_directories(m, pickrtn::FileKind::source), routine, {type});
}

std::string loaded_form(std::string_view line) {
  std::string loaded(line);
  if (loaded.empty()) return loaded;
  if (const size_t tab = loaded.find('\t'); tab != loaded.npos)
    loaded[tab] = ' ';
  else
    loaded += ' ';
  return loaded;
}

std::string label_of(std::string_view loaded_line) { return before(before(loaded_line, " "), "("); }

Loaded load(const std::vector<std::string>& lines) {
  Loaded loaded;
  for (const std::string& line : lines) {
    std::string text = loaded_form(line);
    std::string label = label_of(text);
    if (label == "%STOPLOD") break;
    if (!label.empty()) loaded.labels.push_back({std::move(label), loaded.lines.size()});
    loaded.lines.push_back(std::move(text));
  }
  return loaded;
}

std::optional<Loaded> load_routine(m::Frame& m, std::string_view routine) {
  const std::optional<std::string> file = routine_source(m, routine);
  if (!file) return std::nullopt;
  const std::optional<std::vector<std::string>> lines = read_lines(*file);
  if (!lines) return std::nullopt;  // Gone since it was found.
  return load(*lines);
}

}  // namespace hostlayer::srcread
