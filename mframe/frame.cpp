// Frame: variables, calls and the process. Devices are in frame_devices.cpp, scopes in frame_scopes.cpp.

#include "mframe/frame.h"

#include <algorithm>
#include <array>

#include "mframe/activation.h"
#include "mframe/joined.h"

namespace hostlayer::m {
namespace {

void require(bool valid, std::string_view what, std::string_view text) {
  if (!valid) throw std::invalid_argument(fmt::format("Not a valid {}: {}", what, text));
}

std::string_view special_name(std::string_view name) {
  require(name.starts_with('$') && is_name(name.substr(1)), "name", name);
  return name;
}

std::string name_list(const Frame::Names& names) {
  for (const std::string& name : names) require(is_name(name.substr(name.starts_with('$'))), "name", name);
  return join(names, ",");
}

bool is_label(std::string_view text) { return text.empty() || is_name(text) || is_digits(text); }

std::string_view entry_reference(std::string_view entry) {
  const bool external = entry.starts_with('&');
  const std::string_view names = entry.substr(external);
  const size_t mark = names.find(external ? '.' : '^');
  require(mark != names.npos && is_label(names.substr(0, mark)) && is_name(names.substr(mark + 1)),
          "entry reference", entry);
  return entry;
}

void add_actuals(Request& request, std::initializer_list<Actual> arguments) {
  // Omitted arguments at the end are left out altogether, as the runtime's own functions require.
  const Actual* end = arguments.end();
  while (end != arguments.begin() && end[-1].kind == Actual::Kind::omitted) --end;
  request.code("(");
  for (const Actual* argument = arguments.begin(); argument != end; ++argument) {
    if (argument != arguments.begin()) request.code(",");
    if (argument->kind == Actual::Kind::value) request.value(argument->text);
    if (argument->kind == Actual::Kind::reference) request.code(".").code(name_list({argument->text}));
  }
  request.code(")");
}

// The line of get_all()'s request, whose one value holds the nodes' parts, each followed by `between`,
// and which replies with the nodes' values.
std::string get_all_line(std::span<const NodeName* const> names, char between) {
  const std::string p = own_letter(names) + std::string("p");
  size_t used = 0;
  std::string code = fmt::format("new {0} set {0}=$&hostlayer.value($zl,0) do &hostlayer.reply($zl", p);
  for (const NodeName* name : names) {
    std::vector<std::string> parts;
    for (size_t k = 0; k < part_count(*name); ++k)
      parts.push_back(fmt::format("$piece({},$char({}),{})", p, static_cast<unsigned char>(between), ++used));
    code += ",$get(" + reference_to(*name, parts) + ")";
  }
  return code + ")";
}

const std::string& get_all_code(std::span<const NodeName* const> names, char between) {
  static ShapeCodes codes;
  std::string key;
  for (const NodeName* name : names) append_shape(key, *name);
  key.push_back(between);
  return codes.find_or_make(std::move(key), [&] { return get_all_line(names, between); });
}

}  // namespace

void Frame::command(std::string_view label, std::string_view code) {
  call_.new_request(label).code(code);
  call_.serve();
}

void Frame::require_name(const NodeName& name) {
  require(is_name(std::string_view(name.variable).substr(name.is_global())), "variable", name.variable);
  require(name.is_global() || !name.environment, "global", name.variable);
}

Ref Frame::ref(NodeName name) {
  require_name(name);
  return Ref(call_, std::move(name));
}

std::vector<std::string> Frame::get_all(std::initializer_list<Ref> nodes) {
  require(nodes.size() <= max_reply, "number of nodes", std::to_string(nodes.size()));
  std::vector<const NodeName*> names;
  for (const Ref& node : nodes) names.push_back(&node.name());
  // The parts go in one value, between a byte that none of them holds, if there is one.
  std::vector<std::string_view> parts;
  Bytes held;
  for (const NodeName* name : names) append_parts(parts, *name);
  for (const std::string_view part : parts) held |= bytes_of(part);
  std::string joined;  // The request holds a view of it until it is served.
  if (const std::optional<char> between = first_absent(held)) {
    for (const std::string_view part : parts) joined.append(part).push_back(*between);
    call_.new_request("series^%MFRAME").code(get_all_code(names, *between)).unnamed_value(joined);
  } else {
    Request& request = call_.new_request("do^%MFRAME").code("&hostlayer.reply($zl");
    for (const NodeName* name : names) request.code(",$get(").node(*name).code(")");
    request.code(")");
  }
  const std::span<std::string> values = call_.serve(nodes.size());
  return {std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())};
}

Ref Frame::local_ref(NodeName name) {
  require(!name.is_global(), "variable", name.variable);
  return ref(std::move(name));
}

Frame::Names Frame::local_names() {
  Names names;
  if (local("%").exists()) names.push_back("%");
  for (std::string name = "%"; !(name = evaluate("$order(" + name + ")")).empty();) names.push_back(name);
  return names;
}

void Frame::hide(const Names& names) {
  if (!names.empty()) command("new^%MFRAME", name_list(names));
}

void Frame::hide_all_except(const Names& names) {
  command(names.empty() ? "newall^%MFRAME" : "new^%MFRAME", '(' + name_list(names) + ')');
}

void Frame::kill_all_except(const Names& names) {
  command(names.empty() ? "killall^%MFRAME" : "kill^%MFRAME", '(' + name_list(names) + ')');
}

std::string Frame::special(std::string_view name) { return evaluate(special_name(name)); }

void Frame::set_special(std::string_view name, const Value& value) {
  call_.new_request("set^%MFRAME").code(special_name(name)).code("=").value(value.text());
  call_.serve();
}

Horolog Frame::now() {
  const std::string text = special("$horolog");
  return {as_integer(text), as_integer(after(text, ","))};
}

std::string Frame::call_function(std::string_view entry, ActualList arguments) {
  Request& request = call_.new_expression().code(entry.starts_with('&') ? "$" : "$$");
  add_actuals(request.code(entry_reference(entry)), arguments);
  return call_.evaluate();
}

void Frame::call_procedure(std::string_view entry, ActualList arguments) {
  Request& request = call_.new_request("do^%MFRAME").code(entry_reference(entry));
  if (arguments.size() > 0) add_actuals(request, arguments);
  call_.serve();
}

void Frame::go_to(std::string_view entry) { throw Jump{std::string(entry_reference(entry))}; }

void Frame::halt() {
  command("halt^%MFRAME");
  throw Abandoned{};
}

std::string Frame::call_intrinsic(std::string_view name, ActualList arguments) {
  add_actuals(call_.new_expression().code(special_name(name)), arguments);
  return call_.evaluate();
}

std::string Frame::compute(const Value& left, std::string_view operation, const Value& right) {
  static constexpr std::array operations{"+", "-", "*", "/", "\\", "#", "**", "<", ">"};
  require(std::ranges::find(operations, operation) != operations.end(), "operator", operation);
  call_.new_expression().value(left.text()).code(operation).value(right.text());
  return call_.evaluate();
}

bool Frame::matches(const Value& value, std::string_view pattern) {
  call_.new_expression().value(value.text()).code("?").code(pattern);
  return call_.evaluate() == "1";
}

std::string Frame::source_line(std::string_view routine, std::string_view label, int64_t offset) {
  if (!is_name(routine) || !is_label(label) || offset < 0) return "";
  const Value lines = offset;
  Request& request = call_.new_expression().code("$text(").code(label);
  request.code("+").value(lines.text()).code("^").code(routine).code(")");
  return call_.evaluate();
}

std::string Frame::evaluate(std::string_view expression) {
  call_.new_expression().code(expression);
  return call_.evaluate();
}

void Frame::execute(const Value& line) {
  call_.new_request("xecute^%MFRAME").value(line.text());
  call_.serve();
}

void Frame::set_indirect(std::string_view set_argument) { command("set^%MFRAME", set_argument); }

void Frame::run_indirect(std::string_view do_argument) { command("do^%MFRAME", do_argument); }

void Frame::hang(std::chrono::milliseconds time) {
  const Value milliseconds = time.count();
  call_.new_request("hang^%MFRAME").value(milliseconds.text()).code("/1000");
  call_.serve();
}

int64_t Frame::zsystem(const Value& command_line) {
  call_.new_request("zsystem^%MFRAME").value(command_line.text());
  call_.serve();
  return as_integer(special("$zsystem"));
}

void Frame::zlink(const Value& file, std::string_view qualifiers) {
  const std::string all_qualifiers = trim(fmt::format("{} {}", special("$zcompile"), qualifiers));
  call_.new_request("zlink^%MFRAME").value(file.text()).code(":").value(all_qualifiers);
  call_.serve();
}

void Frame::check_interrupts() { command("idle^%MFRAME"); }

}  // namespace hostlayer::m
