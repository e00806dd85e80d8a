// A line of M source as the runtime reads it: the line start (a label, its formal list, then a TAB or
// one or more blanks), then the commands with their arguments, and the comment, which begins at the
// first ";" outside a string literal. A string literal is in double quotes, a doubled quote standing
// for one inside it.
//
// A Line holds views into the text it was made from, which must outlive it. Reading one is a single
// pass over the text and allocates nothing.
#pragma once

#include <string_view>
#include <vector>

namespace hostlayer::source {

// Whether the byte may part a command from the next, or a label from the line's body.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The index after the string literal that opens at `at`, a double quote; the text's size when the
// literal is not closed.
size_t string_end(std::string_view text, size_t at);

// Where `part` first occurs at or after `from` outside string literals; npos when it does not. Both must
// start outside a literal.
size_t find_in_code(std::string_view text, std::string_view part, size_t from = 0);

// The text cut at each `delimiter` that stands outside string literals and parentheses, as a command's
// arguments at "," or a device's parameters at ":".
std::vector<std::string_view> split_code(std::string_view text, char delimiter);

// Whether the text from `at` on for `length` bytes is a whole name: no letter, digit, "%", "$" or "^"
// just before it (which would make it part of a longer name, an extrinsic or a global), and no letter
// or digit just after.
bool is_whole_name(std::string_view text, size_t at, size_t length);

struct Command {
  std::string_view word;           // As written: "S", "set", "ZL".
  std::string_view postcondition;  // Without its ":"; empty when there is none.
  std::string_view arguments;      // Empty for an argumentless command.
  size_t begin = 0, end = 0;       // Where the command stands in the line's text.

  // Whether the word is that abbreviation or that name, in either case.
  bool is(std::string_view abbreviation, std::string_view name) const;
};

// The line start alone, for readers to whom the rest of the line is text.
class LineStart {
 public:
  explicit LineStart(std::string_view text);

  std::string_view text() const { return text_; }
  // The label without its formal list; empty for a line without one.
  std::string_view label() const { return text_.substr(0, label_end_); }
  // The formal list with its parentheses, or empty.
  std::string_view formals() const { return text_.substr(label_end_, formals_end_ - label_end_); }
  // The TAB or blanks after the label; empty when the label ends the line, or when nothing parts it
  // from what follows.
  std::string_view separator() const { return text_.substr(formals_end_, body_ - formals_end_); }
  // The label, the formal list and the separator.
  std::string_view line_start() const { return text_.substr(0, body_); }
  // What follows the line start: the level dots, the commands and the comment.
  std::string_view body() const { return text_.substr(body_); }
  size_t body_offset() const { return body_; }

 protected:
  std::string_view text_;
  size_t label_end_ = 0, formals_end_ = 0, body_ = 0;
};

class Line : public LineStart {
 public:
  explicit Line(std::string_view text);

  // The body up to its comment.
  std::string_view code() const { return text_.substr(body_, comment_ - body_); }
  // From the comment's ";" to the end of the line; empty when there is none.
  std::string_view comment() const { return text_.substr(comment_); }

  // The level dots at the start of the body of a line in a dotted block, with the blanks among and after
  // them; empty for any other line.
  std::string_view level_dots() const;

  // A line whose body begins with ";".
  bool is_comment_line() const { return comment_ == body_ && comment_ < text_.size(); }

  // The commands of the code, left to right, after the level dots of a line in a dotted block.
  std::vector<Command> commands() const;

 private:
  size_t comment_ = 0;
};

}  // namespace hostlayer::source
