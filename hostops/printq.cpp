// %PRINTQ: print submission, and the table of print qualifiers.

#include "app/errors.h"
#include "app/oslayer.h"
#include "hostops/printing.h"

namespace hostlayer::hostops {
namespace {

struct Qualifier {
  const char* name;
  int length;
  char type;             // N number, T text, L yes or no.
  const char* fallback;  // "$$..." is a call that gives it.
  bool required;
  const char* prompt;
  const char* check;   // M code on X, which sets ER and RM.
  const char* format;  // M code on P1, the name, and P2, the value.
};

constexpr Qualifier qualifiers[] = {
    {"COPIES", 3, 'N', "1", true, "Number of Copies", "", ""},
    {"FORM", 5, 'N', "", false, "Form Type", "", ""},
    {"CHARACTERISTICS", 40, 'T', "", false, "Characteristics", "D PPCHAR^%PRINTQ", "D CHAR"},
    {"NAME", 39, 'T', "$$JOBNAME^%PRINTQ", true, "Job Name", "", "D QUOTES"},
    {"NOTE", 40, 'T', "", false, "Note", "", "D QUOTES"},
    {"SETUP", 40, 'T', "", false, "Setup Modules", "D PPSET^%PRINTQ", "D QUOTES"},
    {"HOLD", 1, 'L', "", false, "Hold Print Job", "", ""},
    {"OPERATOR", 40, 'T', "", false, "Operator Message", "", "D QUOTES"},
    {"NOTIFY", 1, 'L', "", false, "Notify on Completion", "", ""},
    {"PRIORITY", 2, 'N', "", false, "Priority", "", ""},
    {"RESTART", 1, 'L', "1", false, "Automatic Restart", "", ""},
};

// Its record: the pieces up to the prompt, and the actions when it has any.
std::string record(const Qualifier& qualifier) {
  std::string text = fmt::format("{}|{}|{}|{}|{}|{}", qualifier.name, qualifier.length, qualifier.type,
                                 qualifier.fallback, qualifier.required ? "1" : "", qualifier.prompt);
  if (*qualifier.check || *qualifier.format) text += fmt::format("|{}|{}", qualifier.check, qualifier.format);
  return text;
}

std::string send(m::Frame& m, const std::string& file, const std::string& queue,
                 const std::string& qualifiers, bool then_delete) {
  if (file.empty()) return "0|No RMS file specified";
  if (queue.empty()) return "0|No printer specified";
  int64_t status = 0;
  const auto error = app::attempt(
      m,
      [&] {
        const PrintOptions options = options_from_parameters(qualifiers);
        status = app::run_command(m, print_command(queue, file, options.words(), then_delete));
      },
      "ERROR^%PRINTQ");
  if (error) return "0|" + app::error_mnemonic(m);
  if (status != 0) return fmt::format("0|Print command failed with status {}", status);
  return "1";
}

std::string characteristics(std::string_view values) {
  std::vector<std::string> items;
  for (const std::string& value : split_until_empty(values, ",")) items.push_back("CHAR=" + value);
  return join(items, ":");
}

bool are_characteristics(std::string_view values) {
  if (values.empty()) return true;
  for (const std::string& value : split(values, ","))
    if (!is_digits(value) || value.size() > 3 || m::as_integer(value) >= 128) return false;
  return true;
}

}  // namespace

M_ENTRY("SEND^%PRINTQ", send);
M_ENTRY("PARAMS^%PRINTQ", [](std::string_view text) { return options_from_parameters(text).text(); });
M_ENTRY("CHAR^%PRINTQ", characteristics);
M_ENTRY("PPCHAR^%PRINTQ", are_characteristics);

M_ENTRY("SETPARAMS^%PRINTQ", [](m::Frame& m) {
  int number = 0;
  for (const Qualifier& qualifier : qualifiers) m.local("X", ++number).set(record(qualifier));
});

}  // namespace hostlayer::hostops
