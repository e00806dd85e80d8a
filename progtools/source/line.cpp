#include "progtools/source/line.h"

#include <algorithm>

#include "base/text.h"

namespace hostlayer::source {
namespace {

bool may_start_name(char c) { return is_letter(c) || c == '%'; }

constexpr char to_upper(char c) { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The end of the label that starts the text: a name, or digits.
size_t label_end(std::string_view text) {
  if (text.empty()) return 0;
  size_t end = 0;
  if (may_start_name(text[0])) {
    end = 1;
    while (end < text.size() && is_alphanumeric(text[end])) ++end;
  } else {
    while (end < text.size() && is_digit(text[end])) ++end;
  }
  return end;
}

// The end of the text from `at` up to the first blank outside string literals.
size_t word_end(std::string_view text, size_t at) {
  while (at < text.size() && !is_blank(text[at])) at = text[at] == '"' ? string_end(text, at) : at + 1;
  return at;
}

size_t skip_blanks(std::string_view text, size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

}  // namespace

size_t string_end(std::string_view text, size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] != '"') continue;
    if (at + 1 < text.size() && text[at + 1] == '"') {
      ++at;
      continue;
    }
    return at + 1;
  }
  return text.size();
}

size_t find_in_code(std::string_view text, std::string_view part, size_t from) {
  if (part.empty()) return from <= text.size() ? from : text.npos;
  for (size_t at = from; at < text.size();) {
    const char c = text[at];
    if (c == part.front() && text.compare(at, part.size(), part) == 0) return at;
    at = c == '"' ? string_end(text, at) : at + 1;
  }
  return text.npos;
}

std::vector<std::string_view> split_code(std::string_view text, char delimiter) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  int depth = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      at = string_end(text, at);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == delimiter && depth <= 0) {
      pieces.push_back(text.substr(start, at - start));
      start = at + 1;
    }
    ++at;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool is_whole_name(std::string_view text, size_t at, size_t length) {
  if (at > 0) {
    const char before = text[at - 1];
    if (is_alphanumeric(before) || before == '%' || before == '$' || before == '^') return false;
  }
  const size_t end = at + length;
  return end >= text.size() || !is_alphanumeric(text[end]);
}

bool Command::is(std::string_view abbreviation, std::string_view name) const {
  const auto same = [this](std::string_view upper) {
    return word.size() == upper.size() && std::equal(word.begin(), word.end(), upper.begin(),
                                                     [](char c, char u) { return to_upper(c) == u; });
  };
  return same(abbreviation) || same(name);
}

LineStart::LineStart(std::string_view text) : text_(text) {
  label_end_ = label_end(text);
  formals_end_ = label_end_;
  if (label_end_ > 0 && formals_end_ < text.size() && text[formals_end_] == '(') {
    const size_t close = text.find(')', formals_end_);
    formals_end_ = close == text.npos ? text.size() : close + 1;
  }
  body_ = skip_blanks(text, formals_end_);
}

Line::Line(std::string_view text) : LineStart(text), comment_(find_in_code(text, ";", body_)) {
  if (comment_ == text.npos) comment_ = text.size();
}

std::string_view Line::level_dots() const {
  size_t end = body_;
  while (end < comment_ && (text_[end] == '.' || is_blank(text_[end]))) ++end;
  return text_.substr(body_, end - body_);
}

std::vector<Command> Line::commands() const {
  std::vector<Command> commands;
  const std::string_view code = text_.substr(0, comment_);
  size_t at = body_ + level_dots().size();
  while (at < code.size()) {
    Command command{.begin = at};
    size_t end = at;
    while (end < code.size() && is_letter(code[end])) ++end;
    command.word = code.substr(at, end - at);
    if (end < code.size() && code[end] == ':') {
      const size_t condition_end = word_end(code, end + 1);
      command.postcondition = code.substr(end + 1, condition_end - end - 1);
      end = condition_end;
    } else if (command.word.empty()) {
      end = word_end(code, end);  // No command here: the text up to the next blank is passed over.
    }
    if (end < code.size() && code[end] == ' ') {
      const size_t arguments_end = word_end(code, end + 1);
      command.arguments = code.substr(end + 1, arguments_end - end - 1);
      end = arguments_end;
    }
    command.end = end;
    commands.push_back(command);
    at = skip_blanks(code, end);
  }
  return commands;
}

}  // namespace hostlayer::source
