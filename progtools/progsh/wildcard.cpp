#include "progtools/progsh/wildcard.h"

#include <fmt/core.h>

#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::progsh {
namespace {

class PatternWriter {
 public:
  void literal(char character) { pending_ += character; }
  void code(std::string_view code) {
    flush();
    pattern_ += code;
  }
  std::string finish() {
    flush();
    return std::move(pattern_);
  }

 private:
  void flush() {
    if (pending_.empty()) return;
    pattern_ += '1' + m::quoted(pending_);
    pending_.clear();
  }

  std::string pattern_, pending_;
};

}  // namespace

Wildcard wildcard(std::string_view text) {
  Wildcard result;
  result.negated = take_prefix(text, "'");
  PatternWriter out;
  bool quoted = false, after_quote = false;
  for (const char character : text) {
    if (character == '"') {
      // A quote straight after the one that closed a quoted part is a quote of the text.
      if (!quoted && after_quote) out.literal('"');
      quoted = !quoted;
      after_quote = true;
      continue;
    }
    after_quote = false;
    if (quoted)
      out.literal(character);
    else if (character == '*')
      out.code(".E");
    else if (character == '?')
      out.code("1E");
    else
      out.literal(character);
  }
  result.pattern = out.finish();
  return result;
}

std::string quote_subscript(std::string_view subscript) {
  return is_digits(subscript) ? std::string(subscript) : m::quoted(subscript);
}

std::string reference_text(std::string_view variable, const std::vector<std::string>& subscripts) {
  if (variable.empty() || subscripts.empty()) return std::string(variable);
  std::vector<std::string> written;
  for (const std::string& subscript : subscripts) written.push_back(quote_subscript(subscript));
  return fmt::format("{}({})", variable, join(written, ","));
}

}  // namespace hostlayer::progsh
