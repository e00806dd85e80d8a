// Stand-in for FORMSCRN, the application's form reader. It writes the form line by line and asks for each
// field in turn; Ctrl-Z quits. Field lengths are not enforced, since they were sized for VMS names.

#include <algorithm>

#include "app/prompt.h"
#include "app/session.h"

namespace hostlayer::standins {
namespace {

struct Field {
  std::string name;
  std::string label;
  std::string type;
  std::string check;
  std::optional<m::NodeName> table;  // An array whose subscripts are the valid answers.
  bool required = false;
};

// The item "PID/REQ" or "H1#2" names PID or H1.
std::string name_of(std::string_view item) { return std::string(item.substr(0, item.find_first_of("/#"))); }

m::Ref variable(m::Frame& m, const std::string& name) {
  const auto node = m::parse_node_name(name);
  if (!node) m.raise("Not a valid form item: " + name);
  return m.ref(*node);
}

std::string qualifier(const std::string& definition, const std::string& name) {
  return before(after(definition, "/" + name + "="), "/");
}

Field define_field(m::Frame& m, const std::string& item) {
  Field field{.name = name_of(item), .required = contains(item, "/REQ")};
  const std::string definition =
      m.local("%TAB", field.name).get(m.local("%TAB", before(field.name, "(")).get());
  if (definition.starts_with('/')) {
    field.label = qualifier(definition, "DES");
    field.type = qualifier(definition, "TYP");
    const std::string table = trim_right(qualifier(definition, "TBL"), "(,");
    field.table = m::parse_node_name(contains(table, "(") ? table + ")" : table);
  } else {
    field.check = m::piece(definition, "|", 7);
    field.type = m::piece(definition, "|", 9);
    field.label = m::piece(definition, "|", 10);
  }
  field.label = trim(field.label.empty() ? field.name : field.label);
  return field;
}

std::string display_form(m::Frame& m, const Field& field, const std::string& value) {
  if (value.empty()) return "";
  if (field.type == "L") return m::is_true(value) || value == "Y" ? "Y" : "N";
  return field.type == "D" ? app::date_text(m, value) : value;
}

// Nothing when the answer is no value of the field's type.
std::optional<std::string> internal_form(m::Frame& m, const Field& field, const std::string& answer) {
  if (field.type == "L") {
    const char first = answer.empty() ? 'N' : to_upper(answer).front();
    if (first == 'Y' || first == '1') return "1";
    if (first == 'N' || first == '0') return "0";
    return std::nullopt;
  }
  if (answer.empty()) return field.required ? std::nullopt : std::optional(answer);
  if (field.type == "N") return m::is_canonical_number(answer) ? std::optional(answer) : std::nullopt;
  if (field.type != "D") return answer;
  // A date is shown as %CALTEXT writes it, with the year in full, and may be typed with two digits.
  for (const char* mask : {"MM/DD/YY", "MM/DD/YEAR"})
    if (const std::string day = m.call("^CALPARSE", answer, mask); !day.starts_with('-')) return day;
  return std::nullopt;
}

std::string expectation(const Field& field) {
  if (field.type == "L") return "Answer Y or N";
  if (field.type == "N") return "Enter a number";
  if (field.type == "D") return "Enter a date";
  return "An answer is required";
}

void list_choices(m::Frame& m, const Field& field) {
  m.print("  Choose from:\n");
  for (const auto& [key, choice] : m.ref(*field.table).children())
    m.print("    {:<12}{}\n", display_form(m, field, key), choice.get());
}

// Runs the field's own check on X. False when it refuses, or warns and the operator does not confirm.
bool passes_check(m::Frame& m, const Field& field) {
  m.local("ER").set(0);
  m.local("RM").set("");
  m.execute(field.check);
  const std::string verdict = m.local("ER").get();
  const std::string message = m.local("RM").get();
  if (verdict == "W") {
    const bool confirmed = app::ask_yes_no(m, "  " + message + "  No=> ", false).value_or(false);
    m.write(m::newline);
    return confirmed;
  }
  if (m::is_true(verdict)) m.print("  {}\n", message);
  return !m::is_true(verdict);
}

// Stores the answer in the field's variable, or says what is wrong with it.
bool accept(m::Frame& m, const Field& field, const std::string& answer) {
  const auto value = internal_form(m, field, answer);
  if (field.table && !answer.empty() && !(value && m.ref(*field.table)(*value).exists())) {
    list_choices(m, field);
    return false;
  }
  if (!value) {
    m.print("  {}\n", expectation(field));
    return false;
  }
  const auto checked = m.scope([&]() -> std::optional<std::string> {
    m.hide({"X", "ER", "RM"});
    m.local("X").set(*value);
    return passes_check(m, field) ? std::optional(m.local("X").get()) : std::nullopt;
  });
  if (checked) variable(m, field.name).set(*checked);
  return checked.has_value();
}

// False when the operator quit.
bool fill_in(m::Frame& m, const Field& field) {
  const std::string prompt =
      field.label + (field.table ? " (? lists)" : "") + (field.label.ends_with('?') ? " " : ": ");
  for (;;) {
    const auto answer = app::ask(m, prompt, display_form(m, field, variable(m, field.name).get()));
    m.write(m::newline);
    if (!answer) return false;
    if (accept(m, field, *answer)) return true;
  }
}

bool is_field(const std::string& item) { return !item.empty() && !item.starts_with('@'); }

// False when the operator quit.
bool show_items(m::Frame& m, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (is_field(item)) {
      if (!fill_in(m, define_field(m, item))) return false;
    } else {
      const std::string name = name_of(trim_left(item, "@"));
      m.write(name.empty() ? "" : trim_right(variable(m, name).get()), m::newline);
    }
  }
  if (std::ranges::any_of(items, is_field) || m.local("%NOPRMT").get() == "C") return true;
  const bool go_on = app::ask_yes_no(m, "Continue?  Yes=> ", true).value_or(false);
  m.write(m::newline);
  return go_on;
}

void show_form(m::Frame& m) {
  m.hide({"READ"});
  m.use_principal();
  m.write(m::newline);
  m.local("VFMQ").set(show_items(m, split(m.local("%READ").value(), ",")) ? "F" : "Q");
}

}  // namespace

M_ENTRY("^FORMSCRN", show_form);

}  // namespace hostlayer::standins
