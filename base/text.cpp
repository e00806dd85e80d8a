#include "base/text.h"

#include <algorithm>

namespace hostlayer {

bool is_digits(std::string_view text) { return !text.empty() && std::ranges::all_of(text, is_digit); }

std::string to_upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (is_lower(c)) c -= 'a' - 'A';
  return result;
}

std::string to_lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (is_upper(c)) c += 'a' - 'A';
  return result;
}

std::string trim_left(std::string_view text, std::string_view characters) {
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string trim_right(std::string_view text, std::string_view characters) {
  return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::string trim(std::string_view text, std::string_view characters) {
  return trim_left(trim_right(text, characters), characters);
}

std::string before(std::string_view text, std::string_view mark) {
  return std::string(text.substr(0, text.find(mark)));
}

std::string after(std::string_view text, std::string_view mark) {
  const size_t at = text.find(mark);
  return at == text.npos ? "" : std::string(text.substr(at + mark.size()));
}

std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> fields;
  for (size_t at; !delimiter.empty() && (at = text.find(delimiter)) != text.npos;) {
    fields.emplace_back(text.substr(0, at));
    text.remove_prefix(at + delimiter.size());
  }
  fields.emplace_back(text);
  return fields;
}

std::vector<std::string> split_until_empty(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> fields = split(text, delimiter);
  fields.erase(std::ranges::find(fields, ""), fields.end());
  return fields;
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  for (size_t start; (start = text.find_first_not_of(" \t")) != text.npos;) {
    text.remove_prefix(start);
    words.emplace_back(text.substr(0, text.find_first_of(" \t")));
    text.remove_prefix(words.back().size());
  }
  return words;
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines = split(text, "\n");
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string join(const std::vector<std::string>& fields, std::string_view delimiter) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += delimiter;
    text += fields[i];
  }
  return text;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  return join(split(text, from), to);
}

}  // namespace hostlayer
