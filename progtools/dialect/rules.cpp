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
#include "progtools/source/line.h"

namespace hostlayer::dialect {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

std::string with_first_replaced(std::string text, std::string_view from, std::string_view to) {
  if (const size_t at = text.find(from); at != text.npos) text.replace(at, from.size(), to);
  return text;
}

bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::ranges::any_of(parts, [&](std::string_view part) { return contains(text, part); });
}

// A width of nothing or of zeros, which sets none.
bool is_zero(std::string_view width) { return width.find_first_not_of('0') == width.npos; }

bool is_string_literal(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && source::string_end(text, 0) == text.size();
}

// The line with each command for which `convert` gives a new text replaced by that text. Comments, and
// commands that it leaves, stay to the byte.
template <typename Convert>
Edit rewrite_commands(std::string_view line, Convert convert) {
  Edit edit;
  size_t copied = 0;
  for (const source::Command& command : source::Line(line).commands()) {
    std::optional<std::string> text = convert(command);
    if (!text) continue;
    edit.line.append(line.substr(copied, command.begin - copied)).append(*text);
    copied = command.end;
    edit.rewrote = true;
  }
  edit.line.append(line.substr(copied));
  return edit;
}

// The line with each whole name `name` in its code, outside string literals, for which `replace` gives
// a new text. `replace(line, at)` gives the text and how many bytes from `at` on it takes the place of.
struct NameReplacement {
  std::string text;
  size_t length = 0;
};

template <typename Replace>
Edit rewrite_names(std::string_view line, std::string_view name, Replace replace) {
  const source::Line parsed(line);
  const size_t code_end = parsed.body_offset() + parsed.code().size();
  Edit edit;
  size_t copied = 0;
  for (size_t at = parsed.body_offset(); at < code_end;) {
    if (line[at] == '"') {
      at = source::string_end(line, at);
      continue;
    }
    if (line.compare(at, name.size(), name) != 0 || !source::is_whole_name(line, at, name.size())) {
      ++at;
      continue;
    }
    const std::optional<NameReplacement> replacement = replace(line, at);
    if (!replacement) {
      at += name.size();
      continue;
    }
    edit.line.append(line.substr(copied, at - copied)).append(replacement->text);
    at += replacement->length;
    copied = at;
    edit.rewrote = true;
  }
  edit.line.append(line.substr(copied));
  return edit;
}

// A command word with its postcondition, as a rewritten command begins.
std::string head_of(std::string_view word, std::string_view postcondition) {
  std::string head(word);
  if (!postcondition.empty()) head.append(":").append(postcondition);
  return head;
}

// ---- USE

// The old terminal settings that have a call of their own, each one whole argument of a U command.
constexpr Replacement terminal_uses[] = {
    {R"(0:(0:"S"))", R"(D TERM^%DEVPARM(0,"NOECHO"))"},
    {R"($I:(0:"S"))", R"(D TERM^%DEVPARM($I,"NOECHO"))"},
    {R"($I:(0:"A"))", R"(D TERM^%DEVPARM($I,"ECHO/ESCAPE"))"},
    {"IO:255", R"(D TERM^%DEVPARM(IO,"WIDTH=255"))"},
    {"$I:2048", R"(D TERM^%DEVPARM($I,"WIDTH=510"))"},
    {"IO:(132:0)", R"(D TERM^%DEVPARM(IO,"WIDTH=132/ECHO"))"},
    {"IO:(133:0)", R"(D TERM^%DEVPARM(IO,"WIDTH=133/ECHO"))"},
};

std::optional<std::string_view> terminal_call(std::string_view argument) {
  for (const auto& [old_argument, call] : terminal_uses)
    if (argument == old_argument) return call;
  return std::nullopt;
}

// The echo and terminator parameters of the old terminal options.
constexpr std::pair<std::string_view, std::string_view> use_options[] = {
    {R"("")", ":ES:ECHO"}, {"S", ":NOECHO"}, {"I", ":TERM=$C(0)"},
    {"A", ":ES:ECHO"},     {"0", ":ECHO"},   {"1", ":NOECHO"},
};

// Old options: a literal of the letters that the rule knows, or 0 or 1. Anything else is a setting that
// the rule would lose, and the argument stays as it is.
bool are_old_terminal_options(std::string_view options) {
  if (options.empty() || options == "0" || options == "1") return true;
  return is_string_literal(options) &&
         options.substr(1, options.size() - 2).find_first_not_of("SIA01") == std::string_view::npos;
}

// D:width, or D:(width:options:terminator), in the new syntax. Nothing for an argument in any other
// form, which is this runtime's already.
std::optional<std::string> converted_use(std::string_view argument) {
  const std::vector<std::string_view> pieces = source::split_code(argument, ':');
  if (pieces.size() != 2) return std::nullopt;
  const std::string_view device = pieces[0], parameters = pieces[1];
  std::string converted(device);
  if (!parameters.starts_with('(')) {
    if (!is_digits(parameters)) return std::nullopt;
    if (!is_zero(parameters) && m::as_integer(parameters) <= 133) converted.append(":WI=").append(parameters);
    return converted;
  }
  if (!parameters.ends_with(')')) return std::nullopt;
  const std::vector<std::string_view> settings =
      source::split_code(parameters.substr(1, parameters.size() - 2), ':');
  const std::string_view width = settings[0];
  const std::string_view options = settings.size() > 1 ? settings[1] : "";
  const std::string_view terminator = settings.size() > 2 ? settings[2] : "";
  if (settings.size() > 3 || !(width.empty() || is_digits(width)) || !are_old_terminal_options(options))
    return std::nullopt;
  converted += ":(";
  if (!is_zero(width) && m::as_integer(width) <= 132) converted.append("WI=").append(width);
  for (const auto& [letter, option_parameters] : use_options)
    if (contains(options, letter)) converted += option_parameters;
  if (!terminator.empty()) converted.append(":TERM=").append(terminator);
  converted = with_first_replaced(std::move(converted) + ")", "(:", "(");
  if (converted.ends_with(":()")) converted.resize(converted.size() - 3);
  return converted;
}

// A U command with its arguments converted. An argument with a call of its own becomes a D command
// between U commands of the arguments around it.
std::optional<std::string> converted_use_command(const source::Command& command) {
  if (!command.is("U", "USE") || command.arguments.empty()) return std::nullopt;
  std::vector<std::string> commands;
  std::vector<std::string> arguments;  // Of the U command that is being gathered.
  const auto end_use = [&] {
    if (!arguments.empty())
      commands.push_back(head_of(command.word, command.postcondition) + " " + join(arguments, ","));
    arguments.clear();
  };
  bool converted = false;
  for (const std::string_view argument : source::split_code(command.arguments, ',')) {
    if (const auto call = terminal_call(argument); call && command.postcondition.empty()) {
      end_use();
      commands.emplace_back(*call);
      converted = true;
    } else if (std::optional<std::string> new_argument = converted_use(argument)) {
      arguments.push_back(std::move(*new_argument));
      converted = true;
    } else {
      arguments.emplace_back(argument);
    }
  }
  end_use();
  if (!converted) return std::nullopt;
  return join(commands, " ");
}

// ---- OPEN

constexpr std::pair<std::string_view, std::string_view> tape_units[] = {
    {"47", R"("TAPE0:")"}, {"48", R"("TAPE1:")"}, {"49", R"("TAPE2:")"}, {"50", R"("TAPE3:")"}};

std::optional<std::string_view> tape_unit(std::string_view device) {
  for (const auto& [number, name] : tape_units)
    if (contains(device, number)) return name;
  return std::nullopt;
}

// The parameters of the old option letters, each behind a ":". A file opened to write without "N" is the
// file that is there, which is what this runtime opens unless it is told NEWVERSION.
std::string open_parameters(std::string_view letters) {
  std::string parameters;
  const bool writes = contains(letters, "W");
  if (writes) parameters += std::string(contains(letters, "N") ? ":NEWV" : "") + ":REC=512";
  if (contains(letters, "R") && !writes) parameters += ":READ";
  if (contains(letters, "E")) parameters += ":EBC";
  if (contains(letters, "F")) parameters += ":FIX";
  if (contains(letters, "V")) parameters += ":VAR";
  return parameters;
}

// An OPEN argument of the old forms D:width, D:"letters" and D:("letters":echo...), each with a timeout
// or not.
struct OldOpen {
  std::string_view device;
  std::string_view width;                  // Of D:width.
  std::string_view letters;                // Within the quotes.
  std::vector<std::string_view> settings;  // What follows the letters in the parentheses.
  std::string_view timeout;
};

std::optional<OldOpen> old_open(std::string_view argument) {
  const std::vector<std::string_view> pieces = source::split_code(argument, ':');
  if (pieces.size() < 2 || pieces.size() > 3) return std::nullopt;
  OldOpen open{pieces[0]};
  if (pieces.size() == 3) {
    if (!is_digits(pieces[2])) return std::nullopt;
    open.timeout = pieces[2];
  }
  std::string_view letters = pieces[1];
  if (is_digits(letters)) {
    open.width = letters;
    return open;
  }
  if (letters.starts_with('(') && letters.ends_with(')')) {
    open.settings = source::split_code(letters.substr(1, letters.size() - 2), ':');
    letters = open.settings.front();
    open.settings.erase(open.settings.begin());
  }
  if (!is_string_literal(letters)) return std::nullopt;
  open.letters = letters.substr(1, letters.size() - 2);
  if (open.letters.find_first_not_of("WNREFV") != std::string_view::npos) return std::nullopt;
  return open;
}

// The new parameters of the old open, with what the OPEN must be followed by: a USE that sets what the
// old OPEN set on the way.
struct OpenParameters {
  std::string text;
  std::string use;
};

OpenParameters new_open_parameters(const OldOpen& open, bool tape) {
  const std::string parameters = open_parameters(open.letters);
  OpenParameters result{":(" + (parameters.empty() ? "" : parameters.substr(1))};
  const std::string_view echo = open.settings.empty() ? "" : open.settings[0];
  if (echo.empty()) {
    result.text += ")";
  } else if (contains(echo, "S") || echo == "1") {
    result.text += ")";
    result.use = fmt::format("{}:NOECHO", open.device);
  } else if (contains(echo, "A") || echo == "0") {
    result.text += ")";
    result.use = fmt::format("{}:(ES:ECHO)", open.device);
  } else if (!tape) {
    result.text.append("):").append(echo);
  } else {
    result.text.append(":REC=").append(echo);
    if (open.settings.size() > 1 && !open.settings[1].empty()) {
      result.text.append(":BL=").append(open.settings[1]);
      if (open.settings.size() > 2 && !open.settings[2].empty())
        result.text.append(":").append(open.settings[2]);
    }
    result.text += ")";
  }
  return result;
}

// The argument in the new syntax, with the argument of the USE that must follow the OPEN, if any.
std::optional<OpenParameters> converted_open(std::string_view argument) {
  const std::optional<OldOpen> open = old_open(argument);
  if (!open) return std::nullopt;
  const std::optional<std::string_view> tape = tape_unit(open->device);
  OpenParameters converted{std::string(tape.value_or(open->device))};
  if (!open->width.empty()) {
    converted.use = fmt::format("{}:WI={}", open->device, open->width);
    if (!open->timeout.empty()) converted.text.append("::").append(open->timeout);
    return converted;
  }
  const OpenParameters parameters = new_open_parameters(*open, tape.has_value());
  converted.text += parameters.text;
  converted.use = parameters.use;
  if (!open->timeout.empty()) converted.text.append(":").append(open->timeout);
  converted.text = with_first_replaced(std::move(converted.text), ":()", ":");
  if (converted.text.ends_with(':')) converted.text.pop_back();
  return converted;
}

// An O command with its arguments converted, and followed by a U command for what the old OPEN set on
// the way.
std::optional<std::string> converted_open_command(const source::Command& command) {
  if (!command.is("O", "OPEN") || command.arguments.empty()) return std::nullopt;
  std::vector<std::string> arguments, uses;
  bool converted = false;
  for (const std::string_view argument : source::split_code(command.arguments, ',')) {
    std::optional<OpenParameters> new_argument = converted_open(argument);
    if (!new_argument) {
      arguments.emplace_back(argument);
      continue;
    }
    converted = true;
    arguments.push_back(std::move(new_argument->text));
    if (!new_argument->use.empty()) uses.push_back(std::move(new_argument->use));
  }
  if (!converted) return std::nullopt;
  std::string text = head_of(command.word, command.postcondition) + " " + join(arguments, ",");
  for (const std::string& use : uses) text += " " + head_of("U", command.postcondition) + " " + use;
  return text;
}

// ---- $ZT

// The NEW and the SET of a trap that unwinds to the level that sets it, up to the trap's label.
std::string unwinding_trap(std::string_view postcondition) {
  const std::string condition = postcondition.empty() ? "" : ":" + std::string(postcondition);
  return fmt::format(R"(N{0} $ZT S{0} $ZT="ZG "_$ZL_":)", condition);
}

// The new setting for the trap whose value is `value`. It takes a literal's label off the front of
// `value`, and what is left follows the setting unchanged.
std::string new_trap(std::string_view& value, std::string_view postcondition) {
  if (!take_prefix(value, "\"")) return unwinding_trap(postcondition) + R"("_"D "_)";
  const size_t close = std::min(value.find('"'), value.size());
  const std::string_view label = value.substr(0, close);
  value.remove_prefix(std::min(close + 1, value.size()));
  if (label.empty()) return head_of("S", postcondition) + R"( $ZT="")";
  if (contains(label, "^")) return unwinding_trap(postcondition).append(label) + '"';
  return unwinding_trap(postcondition).append(label) + R"(^"_$T(+0))";
}

// A SET command whose arguments set $ZT, with each of those a setting of the new form, the arguments
// after it set by its SET.
std::optional<std::string> converted_trap_command(const source::Command& command) {
  if (!command.is("S", "SET")) return std::nullopt;
  const std::vector<std::string_view> arguments = source::split_code(command.arguments, ',');
  const auto sets_trap = [](std::string_view argument) { return argument.starts_with("$ZT="); };
  if (std::ranges::none_of(arguments, sets_trap)) return std::nullopt;
  std::string text;
  for (std::string_view argument : arguments) {
    if (sets_trap(argument)) {
      if (!text.empty()) text += " ";
      argument.remove_prefix(4);
      text += new_trap(argument, command.postcondition);
      text += argument;
    } else if (text.empty()) {
      text.append(head_of(command.word, command.postcondition)).append(" ").append(argument);
    } else {
      text.append(",").append(argument);
    }
  }
  return text;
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

Edit rewrite_use(std::string_view line) { return rewrite_commands(line, converted_use_command); }

Edit rewrite_open(std::string_view line) { return rewrite_commands(line, converted_open_command); }

Edit rewrite_routine_name(std::string_view line) {
  return rewrite_names(line, "$ZN", [](std::string_view, size_t) { return NameReplacement{"$T(+0)", 3}; });
}

Edit rewrite_error_text(std::string_view line) {
  return rewrite_names(line, "$ZE", [](std::string_view text, size_t at) -> std::optional<NameReplacement> {
    if (text.substr(at + 3).starts_with('(')) return std::nullopt;  // $ZE(), an extract.
    return NameReplacement{"$ZS", 3};
  });
}

Edit rewrite_break(std::string_view line) {
  return rewrite_commands(line, [](const source::Command& command) -> std::optional<std::string> {
    if (!command.is("B", "BREAK")) return std::nullopt;
    if (command.arguments != "0" && command.arguments != "1") return std::nullopt;
    return head_of("D", command.postcondition) + (command.arguments == "0" ? " DISABLE" : " ENABLE") +
           "^%CTLCKEY";
  });
}

Edit rewrite_system_test(std::string_view line) {
  constexpr std::string_view old_test = R"(%SYS="VAX")";
  bool replaced = false;
  return rewrite_names(line, "%SYS", [&](std::string_view text, size_t at) -> std::optional<NameReplacement> {
    if (replaced || !text.substr(at).starts_with(old_test)) return std::nullopt;
    replaced = true;
    return NameReplacement{R"($$^%OSKIND="KRX")", old_test.size()};
  });
}

Edit rewrite_screen_label(std::string_view line) {
  if (const std::optional<std::string_view> replacement = screen_label_line(line))
    return {std::string(*replacement), true};
  return {std::string(line), true};
}

Edit rewrite_trap(std::string_view line) {
  if (contains_any(source::Line(line).code(), {"$$NEW^%ERRHOOK", "$$SET^%ERRHOOK", "N $ZT"}))
    return {std::string(line)};
  Edit edit = rewrite_commands(line, converted_trap_command);
  edit.rewrote = true;
  return edit;
}

Edit rewrite_external_call(std::string_view line, const Platform& platform) {
  std::optional<bool> through_zc;
  const auto ask_platform = [&] {
    if (!through_zc) through_zc = platform.calls_through_zc();
    return *through_zc;
  };
  // A call for which no text is defined stays, and the search goes on inside its arguments.
  return rewrite_names(line, "$ZF", [&](std::string_view text, size_t at) -> std::optional<NameReplacement> {
    const std::string_view call_text = text.substr(at);
    for (const auto& [old_call, new_call] : process_functions)
      if (call_text.starts_with(old_call)) return NameReplacement{std::string(new_call), old_call.size()};
    const std::optional<ExternalCall> call = read_call(call_text);
    if (!call) return std::nullopt;
    std::optional<std::string> head = new_call_head(*call, ask_platform);
    if (!head) return std::nullopt;
    return NameReplacement{std::move(*head), call->head_length};
  });
}

bool names_accepted_reference(std::string_view line) {
  const std::string_view code = source::Line(line).code();
  return std::ranges::any_of(accepted_references,
                             [&](std::string_view name) { return contains(code, name); });
}

std::optional<std::string_view> screen_label_line(std::string_view line) {
  constexpr std::pair<std::string_view, std::string_view> labels[] = {
      {"IOCL", R"(IOCL W $C(27)_"[K" S $X=0 Q)"},
      {"IOCP", R"(IOCP W $C(27)_"[J" S $X=0 Q)"},
      {"IOF", R"(IOF W $C(27)_"[H"_$C(27)_"[J" S $X=0,$Y=0 Q)"},
  };
  const source::Line parsed(line);
  if (!parsed.formals().empty()) return std::nullopt;
  for (const auto& [label, replacement] : labels)
    if (parsed.label() == label) return replacement;
  return std::nullopt;
}

}  // namespace hostlayer::dialect
