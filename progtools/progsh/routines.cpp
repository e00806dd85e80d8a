// EDIT, LINK, LOAD, LC, LT, CE, PRINT, RFIND, FUNCTION and RD: routines and the function table.

#include "base/command.h"
#include "base/files.h"
#include "envlib/pickrtn/search_path.h"
#include "progtools/progsh/commands.h"
#include "progtools/progsh/line_range.h"
#include "progtools/progsh/source_lines.h"
#include "progtools/progsh/wildcard.h"
#include "progtools/source/line.h"

namespace hostlayer::progsh {
namespace {

// What a listing shows when no routine is named or loaded: the shell's own.
constexpr std::string_view own_routine = "%PROGSH";

m::Ref default_routine(m::Frame& m) { return m.local("READ", "LOAD"); }

// The routine named, else the loaded one. Empty when neither is.
std::string named_or_loaded(m::Frame& m, const std::string& argument) {
  return argument.empty() ? default_routine(m).get() : argument;
}

std::string file_name_of(std::string routine) {
  std::replace(routine.begin(), routine.end(), '%', '_');
  return routine;
}

bool is_tag_line(std::string_view text) { return !text.empty() && text[0] != ' '; }

void count(m::Frame& m, const std::vector<std::string>& lines, const std::string& shown) {
  int64_t bytes = 0, tags = 0;
  for (const std::string& text : lines) {
    bytes += static_cast<int64_t>(text.size());
    tags += is_tag_line(text);
  }
  const auto number = [&](size_t n) { return m.intrinsic("$fnumber", n, ","); };
  m.write(m::newline, number(lines.size()), " lines, ", number(bytes), " bytes, ", number(tags), " tags in ",
          shown);
}

}  // namespace

bool edit(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("EDIT", 2)) return false;
  const std::string routine = named_or_loaded(m, line.take_word_and_argument());
  if (!routine.empty()) default_routine(m).set(routine);
  // The file of a "%" routine has a "_" in its name, which the editor would not find by the routine's.
  m.execute("zedit " + m::quoted(file_name_of(routine)));
  m.zlink(file_name_of(routine));
  return true;
}

bool link(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("LINK", 2) && !line.starts_with("ZLINK", 3)) return false;
  const std::string routine = line.take_word_and_argument();
  default_routine(m).set(routine);
  m.zlink(file_name_of(routine));
  return true;
}

bool load(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("LOAD", 3) && !line.starts_with("ZLOAD", 2)) return false;
  default_routine(m).set(line.take_word_and_argument());
  return true;
}

bool count_lines(m::Frame& m, CommandLine& line) {
  const std::string word = line.word();
  if (word != "LC" && word != "LT" && word != "CE") return false;
  const std::string named = named_or_loaded(m, line.take_word_and_argument());
  const std::string routine = named.empty() ? std::string(own_routine) : named;
  const std::vector<std::string> lines = routine_lines(m, routine);
  if (word == "LC") {
    count(m, lines, named.empty() ? "" : "^" + named);
  } else if (word == "LT") {
    for (const std::string& text : lines)
      if (is_tag_line(text)) m.write(text, m::newline);
  } else {
    for (const std::string& text : lines)
      if (const source::Line parsed(text); !parsed.comment().empty())
        m.write(m::newline, parsed.label(), parsed.formals(), " ", parsed.comment().substr(1));
  }
  return true;
}

bool print(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("PRINT", 1) && !line.starts_with("ZPRINT", 1)) return false;
  const LineRange range = parse_line_range(line.take_word_and_argument(), default_routine(m).get());
  if (range.names_routine && range.routine.substr(1) != default_routine(m).get())
    default_routine(m).set(range.routine.substr(1));
  m.execute("zprint " + zprint_argument(range, "^" + std::string(own_routine)));
  return true;
}

bool find_in_routine(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("RFIND", 2)) return false;
  std::string argument = line.take_rest();
  if (argument.find_first_of("*?") == argument.npos) argument = "*" + argument + "*";
  const std::string pattern = to_upper(wildcard(argument).pattern);
  const std::string loaded = default_routine(m).get();
  const std::vector<std::string> lines = routine_lines(m, loaded.empty() ? std::string(own_routine) : loaded);
  for (size_t number = 1; number < lines.size(); ++number)
    if (m.matches(to_upper(lines[number]), pattern))
      m.write(m::newline, m::justify(number, 3), " ", lines[number]);
  return true;
}

bool functions(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("FUNCTION", 2)) return false;
  const m::Ref table = m.global("KAVTBL", 1);
  for (const std::string& piece : split(line.take_word_and_argument(), ",")) {
    const std::string pattern = wildcard(piece.empty() ? "*" : piece).pattern;
    for (const auto& [name, record] : table.children()) {
      if (!m.matches(name, pattern)) continue;
      const std::string fields = record.get();
      m.write(m::newline, m::justify(name, 12), "  ( Calls ", m::piece(fields, "|", 4), " ) ",
              m::piece(fields, "|", 1));
    }
  }
  return true;
}

bool routine_directory(m::Frame& m, CommandLine& line) {
  if (line.word() != "RD") return false;
  const std::string directory = as_prefix(m.local("READ", "RD").get());
  // A routine whose name begins with "%" has a file whose name begins with "_".
  for (const std::string& piece : split(line.take_word_and_argument(), ","))
    m.zsystem(Command("dir").pattern(directory + pickrtn::file_stem(piece)).text());
  return true;
}

}  // namespace hostlayer::progsh
