// Editing a file with a screen editor, and a text with the application's full-screen editor.

#include "app/attach.h"
#include "app/errors.h"
#include "envlib/envpath.h"
#include "hostops/hostops/operation.h"

namespace hostlayer::hostops {
namespace {

constexpr const char* line_end = "\r\n";

int edit_file(m::Frame& m, const std::string& choice, const std::string& file) {
  const char* editor = choice == "emc" ? "emacs" : choice == "vi" ? "vi" : "pico";
  Command command(envpath::kav(m, "RTNS", "kavedit_edt.sh"));
  return run_for_flag(m, command.word(editor).path(file));
}

// The subscripts that place a line: positive whole numbers.
std::optional<size_t> line_number(const std::string& subscript) {
  if (!m::is_canonical_number(subscript) || !is_digits(subscript)) return std::nullopt;
  const int64_t number = m::as_integer(subscript);
  if (number < 1) return std::nullopt;
  return number;
}

// ARRAY as the editor's buffer: line X is ARRAY(X).
std::string buffer_of(m::Frame& m, const m::Ref& text) {
  std::vector<std::string> lines;
  for (const auto& [subscript, line] : text.children()) {
    const auto number = line_number(subscript);
    if (!number) continue;
    if (*number > m::max_string_length / 2) m.raise("The text has more lines than an editor can hold");
    if (lines.size() < *number) lines.resize(*number);
    lines[*number - 1] = line.get();
  }
  return join(lines, line_end);
}

// Replaces ARRAY with the lines of the buffer.
void store_lines(const m::Ref& text, const std::string& buffer) {
  const std::vector<std::string> lines = split(buffer, line_end);
  for (size_t number = 1; number <= lines.size(); ++number) text(number).set(lines[number - 1]);
  for (std::string key = text.key_after(lines.size()); !key.empty(); key = text.key_after(key))
    if (line_number(key)) text(key).kill();
}

bool load_file(m::Frame& m, const m::Ref& text, const std::string& file) {
  if (!app::attach_file(m, file, "READ")) return false;
  for (int number = 1; const auto line = app::fetch_line(m, file); ++number) text(number).set(*line);
  m.close(file);
  return true;
}

// What the editor offers: the SQL command shell's commands, help and queries.
void set_editing_context(m::Frame& m) {
  m.local("par").set(
      "CODE/TYP=L,DIRECTORY,DFMODE/TYP=L,EXTENSION,FORMAT/TBL=DBTBL6E"
      ",OUTPUT,PROMPT,MATCH/TYP=N,PLAN/TYP=L,ROWS/TYP=N"
      ",PROTECTION/TYP=N,STATISTICS/TYP=L,OPTIMIZE/TYP=L,STATUS"
      ",MASK/TYP=U,TIMEOUT/TYP=N,CACHE/TYP=N,BLOCK/TYP=N");
  m.local("QRYSHELLHLP", 1).set(envpath::kavu(m, "HELP", "QRYSHELL.HLP"));
  m.local("QRYSHELLHLP", 2).set(envpath::kavu(m, "HELP", "SQL.HLP"));
  m.local("HELP", 1).set("Editor");
  m.local("HELP", 2).set("LUMARIS Commands");
  m.local("LIST", "TABLES").set("SELECT FID,DES,GLOBAL FROM DBTBL1");
  m.local("LIST", "COLUMNS").set("SELECT DI,DES,TYP,LEN FROM DBTBL1D WHERE FID=?");
  const m::Ref commands = m.local("cmd");
  commands("RUN").set("D RUN^QRYSHELL(1,rec),REF^SCRIBE");
  commands("LIST").set("D LIST^QRYSHELL(1/REQ),REF^SCRIBE");
  commands("INCLUDE", "PROCEDURE").set("D INCPRE^QRYSHELL(1),REF^SCRIBE");
  commands("COLUMNS").set("D COLUMNS^QRYSHELL(1/REQ)");
  commands("CONVERT").set("D CONVERT^QRYSHELL(1/REQ),REF^SCRIBE");
  commands("TUTORIAL").set("D ^DFTUTOR,REF^SCRIBE");
}

// Edits ARRAY, first loaded from the file unless the caller passed a text. 0, or 1 for an empty text or a
// file that cannot be read (with ER).
int edit_text(m::Frame& m, const std::string& name) {
  m.local("ER").set(0);
  const m::Ref text = m.local("ARRAY");
  if (!m.local("arr").exists() && !load_file(m, text, name)) {
    m.local("ER").set(1);
    return 1;
  }
  return m.scope([&] {
    m.hide({"par", "QRYSHELLHLP", "LIST", "cmd", "key", "buf"});
    set_editing_context(m);
    m.local("buf").set(buffer_of(m, text));
    m.run("^SCRIBE", m::by_reference("buf"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
          m::by_reference("cmd"), m::by_reference("key"), m::by_reference("par"), name,
          m::by_reference("HELP"), envpath::home(m, "QRYSHELL.INI"));
    const std::string buffer = m.local("buf").get();
    if (buffer.empty()) return 1;
    store_lines(text, buffer);
    return 0;
  });
}

}  // namespace

M_ENTRY("EDTOPT^%HOSTOPS", edit_file);
M_ENTRY("RUNTPU^%HOSTOPS", edit_text);

}  // namespace hostlayer::hostops
