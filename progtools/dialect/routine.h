// A routine's source as lines, and its conversion line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progtools/dialect/rules.h"

namespace hostlayer::dialect {

// One line of a source file, less its line end, which is written back as it was: "\n", "\r\n", or
// nothing on a last line that has none. Any other byte is part of the text.
struct SourceLine {
  std::string text;
  std::string_view end;
};

std::vector<SourceLine> split_source(std::string_view contents);
std::string join_source(const std::vector<SourceLine>& lines);

// A line as the conversion report lists it.
struct ListedLine {
  size_t number = 0;  // From 1.
  std::string_view type;
  std::string_view as_read;
  std::string_view rewritten;
};

// Converts the lines in place, and lists each line that was rewritten or needs a programmer, and every
// line with classes after the first rewrite. True when any rewrite was made, so that the source is to
// be written again.
bool convert_routine(std::vector<SourceLine>& lines, const Platform& platform,
                     const std::function<void(const ListedLine&)>& list);

}  // namespace hostlayer::dialect
