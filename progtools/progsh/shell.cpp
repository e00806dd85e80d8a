#include "progtools/progsh/shell.h"

#include <algorithm>
#include <array>

#include "app/errors.h"
#include "app/prompt.h"
#include "progtools/progsh/commands.h"
#include "progtools/progsh/error_context.h"

namespace hostlayer::progsh {
namespace {

constexpr std::array<Handler, 20> commands{
    ask,       date,   edit,         examine,         find,
    functions, help,   hide,         count_lines,     link,
    load,      output, print,        find_in_routine, routine_directory,
    show,      trap,   host_command, screen_width,    write_all,
};

constexpr std::string_view loop = "PROMPT1^%PROGSH";

void use_terminal_echoing(m::Frame& m) { m.run("ANSI^%PROGSH"); }
// Before each prompt, so that Ctrl-C in the line to come stops it.
void use_terminal_trapping_control_c(m::Frame& m) { m.use_principal({{"ctrap", "\x03"}}); }

std::string trap_for(m::Frame& m, int64_t level) {
  const std::string own = m.local("READ", "TRAP").get();
  return own.empty() ? fmt::format("zgoto {}:ZT^%PROGSH", level) : own;
}

std::string with_hidden_names(m::Frame& m, const std::string& code) {
  const std::string hidden = m.local("READ", "HIDE").get();
  return hidden.empty() ? code : "N " + hidden + " " + code;
}

}  // namespace

int dispatch(m::Frame& m, CommandLine& line) {
  int done = 0;
  for (bool again = true; again && !line.empty();) {
    again = std::ranges::any_of(commands, [&](Handler command) { return command(m, line); });
    done += again;
  }
  return done;
}

bool next_line(m::Frame& m, int64_t level) {
  const m::Ref line_variable = m.local("zzz");
  for (;;) {
    m.set_special("$ztrap", trap_for(m, level));
    use_terminal_trapping_control_c(m);
    app::start_line(m);
    const std::optional<std::string> typed = app::ask(m, fmt::format("{}> ", level - 2));
    if (!typed) return false;
    if (typed->empty()) continue;
    use_terminal_echoing(m);
    m.write(m::newline);
    if (m.local("READ", "IO", "OPEN").is_true()) m.use(m.local("READ", "IO").get());
    line_variable.set(*typed);  // What an error in a command shows.
    CommandLine line(*typed);
    dispatch(m, line);
    line_variable.set(with_hidden_names(m, line.text()));
    return true;
  }
}

void report_trapped_error(m::Frame& m) {
  use_terminal_echoing(m);
  m.write(m::newline);
  const std::string mnemonic = app::error_mnemonic(m);
  m.local("READ", "ertyp").set(mnemonic);
  if (contains(mnemonic, "INTERRUPT")) m.go_to(loop);
  const bool ends_the_shell = contains(mnemonic, "STACKCRIT");
  if (ends_the_shell || contains(mnemonic, "NOROUTINE") || contains(mnemonic, "NOLINE")) {
    m.write(first_message(m.special("$zstatus")), m::newline);
    if (ends_the_shell) return;
  } else {
    show_error_context(m, m.local("zzz").get());
  }
  m.go_to(loop);
}

}  // namespace hostlayer::progsh
