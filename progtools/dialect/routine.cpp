#include "progtools/dialect/routine.h"

#include <optional>

#include "progtools/dialect/line.h"

namespace hostlayer::dialect {

std::vector<SourceLine> split_source(std::string_view contents) {
  std::vector<SourceLine> lines;
  while (!contents.empty()) {
    const size_t end = contents.find('\n');
    if (end == contents.npos) {
      lines.push_back({std::string(contents), ""});
      break;
    }
    const bool has_return = end > 0 && contents[end - 1] == '\r';
    lines.push_back({std::string(contents.substr(0, end - has_return)), has_return ? "\r\n" : "\n"});
    contents.remove_prefix(end + 1);
  }
  return lines;
}

std::string join_source(const std::vector<SourceLine>& lines) {
  std::string contents;
  for (const SourceLine& line : lines) contents.append(line.text).append(line.end);
  return contents;
}

bool convert_routine(std::vector<SourceLine>& lines, const Platform& platform,
                     const std::function<void(const ListedLine&)>& list) {
  bool rewritten = false;
  for (size_t index = 0; index < lines.size(); ++index) {
    std::optional<ConvertedLine> converted = convert_line(lines[index].text, platform);
    if (!converted) continue;
    rewritten |= converted->rewrote;
    if (rewritten || converted->needs_attention)
      list({index + 1, converted->type, lines[index].text, converted->line});
    lines[index].text = std::move(converted->line);
  }
  return rewritten;
}

}  // namespace hostlayer::dialect
