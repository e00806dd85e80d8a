#include "progtools/srcread/source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

#include "app/oslayer.h"
#include "base/files.h"
#include "base/text.h"
#include "envlib/pickrtn/routine_files.h"
#include "envlib/pickrtn/search_path.h"
#include "progtools/source/line.h"
#include "progtools/source/lines.h"

namespace hostlayer::srcread {
namespace {

// Gives each file that may hold the routine's source, in search order, to `take`, until it takes one.
template <typename Take>
auto first_source(const std::vector<std::string>& directories, std::string_view routine,
                  const std::vector<std::string>& types, Take take) -> decltype(take(std::string())) {
  if (!m::is_name(routine)) return std::nullopt;
  const std::string stem = pickrtn::file_stem(routine);
  for (const std::string& directory : directories)
    for (const std::string& type : types)
      if (auto taken = take(as_prefix(directory) + stem + type)) return taken;
  return std::nullopt;
}

struct Opened {
  std::string file;
  FileDescriptor descriptor;
  size_t size;  // As it was opened.
};

// The file, open, if it is a regular file. It is opened before it is looked at, which spares the system
// a second walk along its path. A regular file that cannot be opened is an error.
std::optional<Opened> open_source(std::string file) {
  auto descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat status;
  if (!descriptor) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || !is_regular_file(file)) return std::nullopt;
    errno = error;
    throw_system_error("Cannot read " + file);
  }
  if (::fstat(descriptor.get(), &status) != 0) throw_system_error("Cannot read " + file);
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return Opened{std::move(file), std::move(descriptor), static_cast<size_t>(status.st_size)};
}

// The source directories of the latest search path, absolute where the path writes them so, for the
// routine tools' loops that read routine after routine.
struct SourceDirectories {
  std::string zroutines;
  std::vector<std::string> directories;
  bool relative = false;  // Some are, and so depend on the current directory.
};

const SourceDirectories& source_directories(std::string_view zroutines) {
  static SourceDirectories known{.zroutines = {}, .directories = {""}, .relative = true};
  if (zroutines != known.zroutines) {
    known = {.zroutines = std::string(zroutines), .directories = {}, .relative = false};
    for (std::string& directory : pickrtn::directories(zroutines, pickrtn::FileKind::source)) {
      const bool relative = !directory.starts_with('/');
      known.relative |= relative;
      known.directories.push_back(relative ? std::move(directory) : pickrtn::absolute_directory(directory));
    }
  }
  return known;
}

// The platform does not change while a process runs.
const std::vector<std::string>& source_types(m::Frame& m) {
  static const std::vector<std::string> upper{".M"}, lower{".m"};
  static std::optional<bool> is_upper;
  if (!is_upper) is_upper = m::is_true(app::platform_name(m));
  return *is_upper ? upper : lower;
}

std::optional<Opened> open_routine(m::Frame& m, std::string_view routine, std::string_view zroutines) {
  const std::vector<std::string>& types = source_types(m);
  const SourceDirectories& path = source_directories(zroutines);
  if (!path.relative) return first_source(path.directories, routine, types, open_source);
  std::vector<std::string> directories;
  for (const std::string& directory : path.directories)
    directories.push_back(pickrtn::absolute_directory(directory));
  return first_source(directories, routine, types, open_source);
}

// The file's contents. A read that reaches the size that the file had when it was opened, and no
// further, has found its end.
std::string read_source(const Opened& source) {
  std::string contents(source.size + 1, '\0');
  size_t length = 0;
  for (;;) {
    if (length == contents.size()) contents.resize(2 * contents.size());
    const ssize_t count =
        read_some(source.descriptor.get(), contents.data() + length, contents.size() - length);
    if (count < 0) throw_system_error("Cannot read " + source.file);
    length += count;
    if (count == 0 || (length >= source.size && length < contents.size())) break;
  }
  contents.resize(length);
  return contents;
}

// Appends the line as it is loaded (see load_routine()).
void append_loaded(const source::LineStart& parsed, std::string& loaded) {
  const size_t start = loaded.size();
  loaded += parsed.text();
  if (const size_t tab = parsed.separator().find('\t'); tab != std::string_view::npos)
    loaded[start + parsed.label().size() + parsed.formals().size() + tab] = ' ';
  else if (!parsed.text().empty() && parsed.separator().empty())
    loaded += ' ';
}

// Calls `each(line)` for each line of the file's contents, to the end or up to the first whose label is
// %STOPLOD, and returns the labels.
template <typename Each>
std::vector<Label> load_lines(std::string_view contents, const std::string& file, Extent extent, Each each) {
  std::vector<Label> labels;
  size_t number = 0, loaded = 0;
  bool stopped = false;
  source::for_each_line(contents, [&](std::string_view text, std::string_view) {
    ++number;
    if (text.size() > m::max_string_length)
      throw std::runtime_error(
          fmt::format("Line {} of {} is longer than {} bytes", number, file, m::max_string_length));
    if (stopped) return;
    const source::LineStart parsed(text);
    const std::string_view label = parsed.label();
    if ((stopped = extent == Extent::to_stop_line && label == "%STOPLOD")) return;
    if (!label.empty()) labels.push_back({std::string(label), loaded});
    each(parsed);
    ++loaded;
  });
  return labels;
}

}  // namespace

std::optional<std::string> find_source(const std::vector<std::string>& directories, std::string_view routine,
                                       const std::vector<std::string>& types) {
  return first_source(directories, routine, types, [](std::string file) {
    return is_regular_file(file) ? std::optional(file) : std::nullopt;
  });
}

std::optional<Loaded> load_routine(m::Frame& m, std::string_view routine, Extent extent) {
  const std::optional<Opened> source = open_routine(m, routine, m.special("$zroutines"));
  if (!source) return std::nullopt;
  Loaded loaded;
  loaded.labels = load_lines(read_source(*source), source->file, extent, [&](const source::LineStart& line) {
    append_loaded(line, loaded.lines.emplace_back());
  });
  return loaded;
}

std::optional<LoadedText> load_routine_text(m::Frame& m, std::string_view routine,
                                            std::string_view zroutines) {
  const std::optional<Opened> source = open_routine(m, routine, zroutines);
  if (!source) return std::nullopt;
  const std::string contents = read_source(*source);
  LoadedText loaded;
  loaded.lines.reserve(contents.size() + contents.size() / 16 + 1);
  loaded.labels =
      load_lines(contents, source->file, Extent::to_stop_line, [&](const source::LineStart& line) {
        append_loaded(line, loaded.lines);
        loaded.lines += '\n';
      });
  return loaded;
}

}  // namespace hostlayer::srcread
