// HELP, OUTPUT, TRAP, $ and SW: the shell's own settings and the terminal.

#include "envlib/scrnesc/sequences.h"
#include "progtools/progsh/commands.h"

namespace hostlayer::progsh {
namespace {

// An empty line stands for the empty line after each command's entry.
constexpr const char* help_lines[] = {
    " Shell commands (may be abbreviated):",
    "$ DCL command",
    "  Passes the command to DCL for execution",
    "",
    "Ask variable",
    "  Prompts you for a string to be stored in the specified variable",
    "  Uses the current contents as the default value",
    "  All command-line editing features are available",
    "",
    "Date [expression]",
    "  Prints the expression as a date string, or ",
    "  Prints the current date",
    "",
    "Edit [routine]",
    "  Invokes the editor for the routine specified",
    "",
    "Examine pattern1[,pattern2]",
    "  Prints the contents of variables whose names match the wildcard",
    "  pattern(s) specified",
    "",
    "Find pattern",
    "  Prints variables whose name, subscripts, or data match the",
    "  pattern specified",
    "",
    "Function pattern",
    "  Displays all functions in the KAVTBL whose names match the",
    "  pattern specified.  Display includes the description and the ",
    "  program called by function",
    "",
    "Hide variable",
    "  Adds the specified variable to a list which is NEWed before",
    "  a command is executed in the shell",
    "",
    "LC [program]",
    "  Prints the Line Count for the specified program, the total",
    "  number of characters, and the number of line tags within it",
    "",
    "LT [program]",
    "  Prints all Line Tags within the specified program",
    "",
    "CE [program]",
    "  Prints only the comments extracted from the program",
    "",
    "Link [program] or Zlink [program]",
    "  Forces KRX to link the specified programs",
    "",
    "Load [program] or Zload [program]",
    "  Sets the default program name for subsequent commands",
    "",
    "Output [device]",
    "  Opens the specified device for output access, or closes the",
    "  last device referenced with the Output command if no device",
    "  was specified",
    "",
    "Print [tag^routine:tag+offset]",
    "  Allows backward compatability with old Print command, with some",
    "  added functionality.  Uses the program Loaded previously.",
    "",
    "Rfind pattern",
    "  Searches the default program for text which matches the pattern",
    "",
    "RD pattern",
    "  Displays the contents of Routine Directory which match the",
    "  pattern",
    "",
    "Show variable1[,variable2]",
    "  Displays the length, the data, and the absence or presence of",
    "  descendant data for the variables",
    "",
    "Trap commands",
    "  Sets the error trapping variable to the commands you specify",
    "",
    "SW 80 or SW 132 or SW",
    "  Sets the screen width to 80 or 132 columns, or toggles the",
    "  width if not specified",
    "",
    "Write",
    "  Argumentless write is supported",
    "",
};

// The output device of OUTPUT, as READ("IO") holds it.
struct OutputDevice {
  explicit OutputDevice(m::Frame& m) : device(m.local("READ", "IO")) {}

  bool is_open() const { return device("OPEN").is_true(); }
  std::string name() const { return device.get(); }
  std::string name_as_typed() const { return device("LOGNAM").get(); }

  void close(m::Frame& m) const {
    m.close(name());
    device("OPEN").set(0);
  }
  void forget() const { device.kill(); }
  void remember(const std::string& opened, const std::string& typed) const {
    device.set(opened);
    device("LOGNAM").set(typed);
    device("OPEN").set(1);
  }

  m::Ref device;
};

// The application's device routine, without its dialogue. The device that it opened, if it did.
std::optional<std::string> open_with_device_routine(m::Frame& m, const std::string& device) {
  return m.scope([&]() -> std::optional<std::string> {
    m.hide_all_except({});
    m.local("ZB").set(13);
    m.local("%EXT").set(1);
    m.local("ER").set(0);
    m.local("RM").set("");
    m.local("X").set(device);
    m.run("^DEVPICK");
    if (m.local("ER").is_true()) return std::nullopt;
    m.local("IOPAR").set("WRITE/NEWV");
    m.run("OPEN^DEVPICK");
    if (m.local("ER").is_true()) return std::nullopt;
    return m.local("IO").get();
  });
}

// False when the device routine failed, which has said why if it would.
bool switch_output(m::Frame& m, const std::string& device) {
  const OutputDevice output(m);
  if (device == output.name_as_typed()) return true;
  if (output.is_open()) output.close(m);
  if (device.empty()) {
    m.use_principal();
    output.forget();
    return true;
  }
  const std::optional<std::string> opened = open_with_device_routine(m, device);
  if (!opened) {
    output.forget();
    return false;
  }
  output.remember(*opened, device);
  return true;
}

}  // namespace

bool help(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("HELP", 2)) return false;
  line.take_word();
  m.write(m::newline);
  for (const char* text : help_lines) m.write(text, m::newline);
  return true;
}

bool output(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("OUTPUT", 2)) return false;
  const std::string device = line.take_word_and_argument();
  const OutputDevice output(m);
  if (switch_output(m, device) && output.is_open()) m.use(output.name());
  return true;
}

bool trap(m::Frame& m, CommandLine& line) {
  if (!line.starts_with("TRAP", 2)) return false;
  const std::string code = line.take_rest();
  const m::Ref setting = m.local("READ", "TRAP");
  if (code.empty()) {
    m.write(m::newline, "Trap: ", m.special("$ztrap"));
  } else if (code == "1") {
    setting.set("");
    m.write(m::newline, "Error trap enabled", m::newline);
  } else if (code == "0") {
    setting.set("B");
    m.write(m::newline, "Error trap disabled", m::newline);
  } else {
    setting.set(code);
    m.write(m::newline, "Error trap set to ", code, m::newline);
  }
  return true;
}

bool host_command(m::Frame& m, CommandLine& line) {
  if (line.word() != "$") return false;
  m.zsystem(trim_left(line.take_rest()));
  return true;
}

bool screen_width(m::Frame& m, CommandLine& line) {
  if (line.word() != "SW") return false;
  const std::string argument = line.take_word_and_argument();
  const m::Ref setting = m.local("READ", "WIDTH");
  std::string width = argument;
  if (width.empty()) width = setting.get("80") == "80" ? "132" : "80";
  if (width != "80" && width != "132") return true;
  setting.set(width);
  m.write(width == "80" ? scrnesc::columns_80() : scrnesc::columns_132());
  return true;
}

}  // namespace hostlayer::progsh
