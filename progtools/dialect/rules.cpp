#include "progtools/dialect/rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::dialect {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// Replaces every occurrence of each text, in the order given.
Edit replace_each(std::string_view line, std::span<const Replacement> replacements) {
  Edit edit{std::string(line)};
  for (const auto& [from, to] : replacements) {
    if (!contains(edit.line, from)) continue;
    edit.line = replace_all(edit.line, from, to);
    edit.rewrote = true;
  }
  return edit;
}

std::string with_first_replaced(std::string text, std::string_view from, std::string_view to) {
  if (const size_t at = text.find(from); at != text.npos) text.replace(at, from.size(), to);
  return text;
}

Edit replace_first(std::string_view line, std::string_view from, std::string_view to) {
  return {with_first_replaced(std::string(line), from, to), contains(line, from)};
}

bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::ranges::any_of(parts, [&](std::string_view part) { return contains(text, part); });
}

// A width of nothing or of zeros, which sets none.
bool is_zero(std::string_view width) { return width.find_first_not_of('0') == width.npos; }

// A command's arguments cut after the first, at the first comma outside strings and parentheses. The
// rules convert the first argument, and the others stay as they are.
struct ArgumentList {
  std::string_view first;
  std::string_view others;  // From the comma on.
};

ArgumentList cut_after_first(std::string_view arguments) {
  bool in_string = false;
  int depth = 0;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const char c = arguments[at];
    if (c == '"') in_string = !in_string;
    if (in_string) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth <= 0) return {arguments.substr(0, at), arguments.substr(at)};
  }
  return {arguments, {}};
}

// The line cut at its blanks. A command abbreviated to one letter ends a word, and its argument is the
// whole next word. Whatever a rule makes of an argument, the search for the next command goes on at its
// end, so each rule passes over a line once.
class Words {
 public:
  explicit Words(std::string_view line) : words_(split(line, " ")) {}

  // Calls `convert` with the argument of each command that `is_command` finds, and puts back what it
  // gives. True when it gave anything.
  template <typename IsCommand, typename Convert>
  bool convert_arguments(IsCommand is_command, Convert convert) {
    bool converted = false;
    for (size_t i = 0; i + 1 < words_.size(); ++i) {
      if (!is_command(words_[i], i > 0)) continue;
      if (std::optional<std::string> argument = convert(words_[i + 1])) {
        words_[i + 1] = std::move(*argument);
        converted = true;
      }
    }
    return converted;
  }

  std::string text() const { return join(words_, " "); }

 private:
  std::vector<std::string> words_;
};

// A word that ends in the command's letter, as the argument's search finds it.
constexpr auto ends_in(char letter) {
  return [letter](std::string_view word, bool) { return word.ends_with(letter); };
}

// The same where the letter also follows a blank or a TAB, so that it is a command and no name's end.
constexpr auto stands_alone(char letter) {
  return [letter](std::string_view word, bool after_blank) {
    if (!word.ends_with(letter)) return false;
    if (word.size() == 1) return after_blank;
    const char before = word[word.size() - 2];
    return before == ' ' || before == '\t';
  };
}

Edit convert_arguments_of(std::string_view line, auto is_command, auto convert) {
  Words words(line);
  const bool converted = words.convert_arguments(is_command, convert);
  return {words.text(), converted};
}

// ---- USE

constexpr Replacement terminal_uses[] = {
    {R"(U 0:(0:"S"))", R"(D TERM^%DEVPARM(0,"NOECHO"))"},
    {R"(U $I:(0:"S"))", R"(D TERM^%DEVPARM($I,"NOECHO"))"},
    {R"(U $I:(0:"A"))", R"(D TERM^%DEVPARM($I,"ECHO/ESCAPE"))"},
    {"U IO:255", R"(D TERM^%DEVPARM(IO,"WIDTH=255"))"},
    {"U $I:2048", R"(D TERM^%DEVPARM($I,"WIDTH=510"))"},
    {"U IO:(132:0)", R"(D TERM^%DEVPARM(IO,"WIDTH=132/ECHO"))"},
    {"U IO:(133:0)", R"(D TERM^%DEVPARM(IO,"WIDTH=133/ECHO"))"},
};

// The echo and terminator parameters of the old terminal options.
constexpr std::pair<std::string_view, std::string_view> use_options[] = {
    {R"("")", ":ES:ECHO"}, {"S", ":NOECHO"}, {"I", ":TERM=$C(0)"},
    {"A", ":ES:ECHO"},     {"0", ":ECHO"},   {"1", ":NOECHO"},
};

// D:width, or D:(width:options:terminator), in the new syntax.
std::optional<std::string> converted_use(std::string_view arguments) {
  const auto [argument, others] = cut_after_first(arguments);
  if (!contains(argument, ":") || contains_any(argument, {"=", "ES", "ECHO", "TERM"})) return std::nullopt;
  std::string converted = m::piece(argument, ":", 1);
  if (!contains(argument, "(")) {
    const std::string width = m::piece(argument, ":", 2);
    if (!is_zero(width) && m::as_integer(width) <= 133) converted += ":WI=" + width;
    return converted.append(others);
  }
  const std::string width = m::piece(argument, ":", 2).erase(0, 1);  // Less its "(".
  converted += ":(";
  if (!is_zero(width) && m::as_integer(width) <= 132) converted += "WI=" + width;
  const std::string options = m::piece(argument, ":", 3);
  for (const auto& [letter, parameters] : use_options)
    if (contains(options, letter)) converted += parameters;
  const std::string terminator = m::piece(argument, ":", 4);
  converted += terminator.empty() || terminator == ")" ? ")" : ":TERM=" + terminator;
  return with_first_replaced(std::move(converted), "(:", "(").append(others);
}

// ---- OPEN

constexpr std::pair<std::string_view, std::string_view> tape_units[] = {
    {"47", R"("TAPE0:")"}, {"48", R"("TAPE1:")"}, {"49", R"("TAPE2:")"}, {"50", R"("TAPE3:")"}};

std::optional<std::string_view> tape_unit(std::string_view device) {
  for (const auto& [number, name] : tape_units)
    if (contains(device, number)) return name;
  return std::nullopt;
}

// The parameters of the old option letters, each behind a ":".
std::string open_parameters(std::string_view letters) {
  std::string parameters;
  const bool writes = contains(letters, "W");
  if (writes) parameters += std::string(contains(letters, "N") ? ":NEWV" : ":NONEWV") + ":REC=512";
  if (contains(letters, "R") && !writes) parameters += ":READ";
  if (contains(letters, "E")) parameters += ":EBC";
  if (contains(letters, "F")) parameters += ":FIX";
  if (contains(letters, "V")) parameters += ":VAR";
  return parameters;
}

// The device parameters of D:options, or D:(options:echo...), with what the OPEN must be followed by: a
// USE that sets what the old OPEN set on the way.
struct OpenParameters {
  std::string text;
  std::string use;
};

OpenParameters old_open_parameters(std::string_view argument, std::string_view letters, bool tape) {
  const std::string device = m::piece(argument, ":", 1);
  std::string parameters = open_parameters(letters);
  OpenParameters result{":(" + (parameters.empty() ? "" : parameters.substr(1))};
  const std::string echo = before(m::piece(argument, ":", 3), ")");
  if (echo.empty() || !contains(argument, ")")) {
    result.text += ")";
  } else if (contains(echo, "S") || echo == "1") {
    result.text += ")";
    result.use = " U " + device + ":NOECHO";
  } else if (contains(echo, "A") || echo == "0") {
    result.text += ")";
    result.use = " U " + device + ":(ES:ECHO)";
  } else if (!tape) {
    result.text += "):" + echo;
  } else {
    result.text += ":REC=" + echo;
    const std::string block = m::piece(argument, ":", 4);
    if (block.empty()) {
      result.text += ")";
    } else {
      result.text += ":BL=" + block;
      if (const std::string rest = m::piece(argument, ":", 5); !rest.empty()) result.text += ":" + rest;
    }
  }
  return result;
}

std::optional<std::string> converted_open(std::string_view arguments) {
  const auto [argument, others] = cut_after_first(arguments);
  if (!contains(argument, ":") || contains_any(argument, {"READ", "NEWV", "REC", "EBC", "FIX", "VAR"}))
    return std::nullopt;
  const std::string device = m::piece(argument, ":", 1);
  const std::string letters = m::piece(argument, ":", 2);
  if (letters.empty()) return std::nullopt;
  const std::optional<std::string_view> tape = tape_unit(device);
  std::string converted(tape.value_or(device));
  std::string use;
  if (is_digits(letters)) {
    use = " U " + device + ":WI=" + letters;
  } else {
    OpenParameters parameters = old_open_parameters(argument, letters, tape.has_value());
    converted += parameters.text;
    use = std::move(parameters.use);
  }
  const std::vector<std::string> pieces = split(argument, ":");
  if (pieces.size() > 2 && is_digits(pieces.back())) converted += ":" + pieces.back();
  converted = with_first_replaced(std::move(converted), ":()", ":");
  if (converted.ends_with(':')) converted.pop_back();
  return converted.append(others) + use;
}

// ---- $ZT

constexpr std::string_view unwinding_trap = R"(N $ZT S $ZT="ZG "_$ZL_":)";

// The text in front of one "$ZT=": a comma that ends a SET argument becomes a blank, else the command
// word and its blank go.
void carry_over(std::string& rebuilt, std::string_view before_setting) {
  if (before_setting.ends_with(',')) {
    rebuilt.append(before_setting.substr(0, before_setting.size() - 1)).append(" ");
  } else {
    rebuilt.append(
        before_setting.substr(0, before_setting.size() - std::min<size_t>(2, before_setting.size())));
  }
}

// The new setting for the trap that follows "$ZT=", which it takes off the front of `rest`.
std::string new_trap(std::string_view& rest) {
  if (!take_prefix(rest, "\"")) return std::string(unwinding_trap) + R"("_"D "_)";
  const size_t close = std::min(rest.find('"'), rest.size());
  const std::string_view label = rest.substr(0, close);
  rest.remove_prefix(std::min(close + 1, rest.size()));
  if (label.empty()) return R"(S $ZT="")";
  if (contains(label, "^")) return std::string(unwinding_trap).append(label) + '"';
  return std::string(unwinding_trap).append(label) + R"(^"_$T(+0))";
}

// ---- $ZF

constexpr Replacement process_functions[] = {
    {R"($ZF("USERNAME"))", "$$USERNAM^%OSLAYER"},
    {R"($ZF("PRCNAM"))", "$$PRCNAM^%OSLAYER"},
};

constexpr std::pair<std::string_view, std::string_view> renamed_functions[] = {
    {"FREEBLOCKS", "FREEBLK"}, {"IMAGENAME", "IMAGENM"}, {"JOBPRCCNT", "JBPRCNT"},
    {"MAXBLOCK", "MAXBLK"},    {"PEERHOST", "PEERHST"},  {"DCL", "SYS"},
};

constexpr std::array<std::string_view, 16> kept_functions = {
    "COS", "COSD", "ERRCNT", "EXP",  "LNX", "LOG",    "RTB",    "TRIMBARS",
    "SIN", "SIND", "TAN",    "TAND", "XOR", "GETDVI", "GETJPI", "UNPACK"};

// The name of the %OSLAYER function that takes the place of a $ZF function.
std::optional<std::string_view> library_function(std::string_view name) {
  for (const auto& [old_name, new_name] : renamed_functions)
    if (name == old_name) return new_name;
  if (std::ranges::find(kept_functions, name) != kept_functions.end()) return name;
  return std::nullopt;
}

// A call $ZF("NAME",arguments) or $ZF("NAME"): where it names its function with a literal.
struct ExternalCall {
  std::string_view name;
  bool has_arguments = false;
  size_t head_length = 0;  // Up to the first argument, or of the whole call when it has none.
};

std::optional<ExternalCall> read_call(std::string_view text) {
  std::string_view rest = text;
  if (!take_prefix(rest, "$ZF(\"")) return std::nullopt;
  const size_t close = rest.find('"');
  if (close == rest.npos || close == 0 || close + 1 >= rest.size()) return std::nullopt;
  const char next = rest[close + 1];
  if (next != ',' && next != ')') return std::nullopt;
  return ExternalCall{rest.substr(0, close), next == ',', text.size() - rest.size() + close + 2};
}

// What the head of the call becomes; nothing where no function here takes its place.
std::optional<std::string> new_call_head(const ExternalCall& call, const std::function<bool()>& through_zc) {
  const std::string_view end = call.has_arguments ? "" : ")";
  if (const auto function = library_function(call.name))
    return fmt::format("$${}^%OSLAYER({}", *function, end);
  if (!through_zc()) return std::nullopt;
  return fmt::format("$$ZC(\"{}\"{}", call.name, call.has_arguments ? "," : ")");
}

constexpr std::string_view accepted_references[] = {
    "^%SYSVAR",  "^%ZDDP",    "^%ZNOREST", "^%AMBER",   "^%BIRCH",   "^%CEDAR",    "^%SPACEGD",
    "^%NOWTIME", "%CURENV",   "^%TAPEOFF", "^%OSLAYER", "^%WORKADD", "^%TAPEUNIT", "^%TAPEON",
    "^%ATTACH",  "^%FETCHLN", "^%OBJMAKE", "^%SRCREAD", "^%ERRHOOK", "^%DEVPARM",  "^%VARDUMP",
    "%CTLCKEY",  "%CODEINF",  "^%ALERTS",  "^%SRCDROP", "^%BGSTART", "^%OSKIND",   "^%VARSTOW",
};

}  // namespace

Edit rewrite_use(std::string_view line) {
  Edit edit = replace_each(line, terminal_uses);
  Edit general = convert_arguments_of(edit.line, ends_in('U'), converted_use);
  general.rewrote |= edit.rewrote;
  return general;
}

Edit rewrite_open(std::string_view line) {
  return convert_arguments_of(line, stands_alone('O'), converted_open);
}

Edit rewrite_routine_name(std::string_view line) {
  constexpr Replacement name[] = {{"$ZN", "$T(+0)"}};
  return replace_each(line, name);
}

Edit rewrite_error_text(std::string_view line) {
  Edit edit;
  size_t from = 0;
  for (size_t at; (at = line.find("$ZE", from)) != line.npos; from = at + 3) {
    if (at + 3 < line.size() && is_alphanumeric(line[at + 3])) break;
    edit.line.append(line.substr(from, at - from)).append("$ZS");
    edit.rewrote = true;
  }
  edit.line.append(line.substr(from));
  return edit;
}

Edit rewrite_break(std::string_view line) {
  constexpr Replacement breaks[] = {{"B 0", "D DISABLE^%CTLCKEY"}, {"B 1", "D ENABLE^%CTLCKEY"}};
  return replace_each(line, breaks);
}

Edit rewrite_system_test(std::string_view line) {
  return replace_first(line, R"(%SYS="VAX")", R"($$^%OSKIND="KRX")");
}

Edit rewrite_screen_label(std::string_view line) {
  constexpr std::pair<std::string_view, std::string_view> labels[] = {
      {"IOCL", R"(IOCL W $C(27)_"[K" S $X=0 Q)"},
      {"IOCP", R"(IOCP W $C(27)_"[J" S $X=0 Q)"},
      {"IOF", R"(IOF W $C(27)_"[H"_$C(27)_"[J" S $X=0,$Y=0 Q)"},
  };
  const std::string label = before(line, " ");
  for (const auto& [name, replacement] : labels)
    if (label == name) return {std::string(replacement), true};
  return {std::string(line), true};
}

Edit rewrite_trap(std::string_view line) {
  if (contains_any(line, {"$$NEW^%ERRHOOK", "$$SET^%ERRHOOK", "N $ZT"})) return {std::string(line)};
  Edit edit{.rewrote = true};
  std::string_view rest = line;
  for (size_t at; (at = rest.find("$ZT=")) != rest.npos;) {
    carry_over(edit.line, rest.substr(0, at));
    rest.remove_prefix(at + 4);
    edit.line += new_trap(rest);
  }
  edit.line += rest;
  return edit;
}

Edit rewrite_external_call(std::string_view line, const Platform& platform) {
  Edit edit = replace_each(line, process_functions);
  const std::string text = std::move(edit.line);
  edit.line.clear();
  std::optional<bool> through_zc;
  const auto ask_platform = [&] {
    if (!through_zc) through_zc = platform.calls_through_zc();
    return *through_zc;
  };
  size_t from = 0;
  for (size_t at; (at = text.find("$ZF(", from)) != text.npos;) {
    edit.line.append(text, from, at - from);
    const std::optional<ExternalCall> call = read_call(std::string_view(text).substr(at));
    const std::optional<std::string> head = call ? new_call_head(*call, ask_platform) : std::nullopt;
    if (!head) {
      // No text is defined for it: it stays, and the search goes on inside its arguments.
      edit.line += "$ZF(";
      from = at + 4;
      continue;
    }
    edit.line += *head;
    edit.rewrote = true;
    from = at + call->head_length;
  }
  edit.line.append(text, from);
  return edit;
}

bool names_accepted_reference(std::string_view line) {
  return std::ranges::any_of(accepted_references,
                             [&](std::string_view name) { return contains(line, name); });
}

std::optional<std::string_view> first_argument_of(std::string_view line, char command) {
  const char abbreviation[] = {command, ' '};
  for (size_t at = line.find(abbreviation, 0, 2); at != line.npos; at = line.find(abbreviation, at + 1, 2)) {
    if (at == 0 || (line[at - 1] != ' ' && line[at - 1] != '\t')) continue;
    const std::string_view rest = line.substr(at + 2);
    return rest.substr(0, std::min(rest.find(' '), rest.size()));
  }
  return std::nullopt;
}

}  // namespace hostlayer::dialect
