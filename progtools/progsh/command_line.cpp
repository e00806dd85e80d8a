#include "progtools/progsh/command_line.h"

#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::progsh {

bool is_command_word(std::string_view text, std::string_view command, size_t minimum) {
  const std::string word = to_upper(m::piece(text, " ", 1));
  return word.size() >= minimum && word.size() <= command.size() && command.starts_with(word);
}

std::string CommandLine::word() const { return to_upper(m::piece(text_, " ", 1)); }

bool CommandLine::has_argument() const { return !m::piece(text_, " ", 2).empty(); }

std::string CommandLine::take_word_and_argument() {
  std::string argument = m::piece(text_, " ", 2);
  text_ = m::pieces(text_, " ", 3, m::max_string_length);
  return argument;
}

std::string CommandLine::take_rest() {
  std::string rest = after(text_, " ");
  text_.clear();
  return rest;
}

void CommandLine::take_word() { text_ = after(text_, " "); }

}  // namespace hostlayer::progsh
