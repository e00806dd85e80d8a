// The line that the programmer typed, as the shell's commands take it apart. Each command takes its
// word and its argument from the front; what it leaves is tried again as commands, and run as M at last.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::progsh {

// Whether the first word of `text`, in upper case, is `command` cut to at least `minimum` characters.
// A word longer than the command never is.
bool is_command_word(std::string_view text, std::string_view command, size_t minimum);

class CommandLine {
 public:
  explicit CommandLine(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  // The first word, in upper case.
  std::string word() const;
  bool starts_with(std::string_view command, size_t minimum) const {
    return is_command_word(text_, command, minimum);
  }
  // Whether a second word follows the first.
  bool has_argument() const;

  // Takes the word and the word after it, which it returns; the text after that stays.
  std::string take_word_and_argument();
  // Takes the whole line, and returns what follows the word.
  std::string take_rest();
  // Takes only the word.
  void take_word();

 private:
  std::string text_;
};

}  // namespace hostlayer::progsh
