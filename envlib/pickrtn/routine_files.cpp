#include "envlib/pickrtn/routine_files.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "base/files.h"
#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::pickrtn {
namespace {

// The stems of the files of the type, in ascending order. Subdirectories are left out.
std::vector<std::string> read_stems(const std::string& directory, std::string_view type) {
  std::vector<std::string> stems;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(directory.empty() ? "." : directory.c_str()),
                                                   ::closedir);
  if (!stream) return stems;
  while (const dirent* entry = ::readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (entry->d_type == DT_DIR || !name.ends_with(type)) continue;
    const std::string_view stem = name.substr(0, name.size() - type.size());
    if (m::is_name(routine_of_stem(stem))) stems.emplace_back(stem);
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

}  // namespace

std::string absolute_directory(std::string_view directory) {
  if (directory.empty()) return "";
  const std::filesystem::path path = std::filesystem::current_path() / directory;
  return as_prefix(path.lexically_normal().string());
}

RoutineFiles::RoutineFiles(std::vector<std::string> directories, FileKind kind)
    : directories_(std::move(directories)) {
  for (const std::string& directory : directories_) stems_.push_back(read_stems(directory, file_type(kind)));
}

std::vector<RoutineFiles::Found> RoutineFiles::search(std::string_view wildcard) const {
  std::vector<std::pair<std::string_view, size_t>> matches;  // Stem and directory.
  for (size_t index = 0; index < stems_.size(); ++index)
    for (const std::string& stem : stems_[index])
      if (matches_wildcard(stem, wildcard)) matches.emplace_back(stem, index);
  // Each directory's stems are in order already. Stable, so that among equal stems the earliest
  // directory comes first.
  if (stems_.size() > 1)
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
  std::vector<Found> found;
  found.reserve(matches.size());
  for (const auto& [stem, index] : matches)
    if (found.empty() || found.back().stem != stem) found.push_back({stem, directories_[index]});
  return found;
}

namespace {

using Matches = std::vector<RoutineFiles::Found>;

void record_all(const Matches& matches, const Record& record) {
  for (const auto& [stem, directory] : matches) record(stem, directory);
}

// The names that begin with "_" (the "%" routines) come after the upper-case ones.
void record_before_percent_names(const Matches& matches, const Record& record) {
  for (const auto& [stem, directory] : matches) {
    if (stem.starts_with('_')) break;
    record(stem, directory);
  }
}

// From the begin name through the end name, which may hold wildcards.
void record_range(const RoutineFiles& files, std::string_view begin, std::string_view end,
                  const Record& record) {
  const std::string first = file_stem(begin);
  const std::string last = file_stem(end);
  const std::string lower = before(before(first, "*"), "%");
  for (const auto& [stem, directory] : files.search(first.starts_with('_') ? "_*" : "*")) {
    if (stem >= last) break;
    if (stem >= lower) record(stem, directory);
  }
  const Matches ends = files.search(last);
  if (last.starts_with('*'))
    record_before_percent_names(ends, record);
  else
    record_all(ends, record);
}

}  // namespace

void evaluate(const RoutineFiles& files, const Pattern& pattern, const Record& record) {
  const std::string& begin = pattern.begin;
  const std::string& end = pattern.end;
  const bool end_is_wildcard = !end.empty() && end.find_first_not_of('*') == end.npos;
  if (!end.empty() && !end_is_wildcard && end <= begin) return;

  if (begin.starts_with('*')) record_all(files.search("_" + begin), record);
  if (begin.starts_with('%'))
    record_all(files.search(file_stem(begin)), record);
  else
    record_before_percent_names(files.search(begin), record);

  if (end.empty()) return;
  if (begin.starts_with('%') == end.starts_with('%')) {
    record_range(files, begin, end, record);
  } else {
    record_range(files, begin, "%zzzzzzzz", record);
    record_range(files, "A", end, record);
  }
}

}  // namespace hostlayer::pickrtn
