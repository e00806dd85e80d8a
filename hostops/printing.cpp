#include "hostops/printing.h"

#include "base/text.h"

namespace hostlayer::hostops {

void PrintOptions::add_copies(std::string_view count) {
  for (std::string& word : split_words(count)) words_.push_back(std::move(word));
}

std::string PrintOptions::text() const { return join(words_, " "); }

PrintOptions options_from_qualifiers(std::string_view qualifiers) {
  PrintOptions options;
  for (const std::string& part : split(qualifiers, "/")) {
    if (contains(part, "COPIES"))
      options.add_copies(after(part, "="));
    else if (contains(part, "NOTIFY"))
      options.add_notify();
  }
  return options;
}

PrintOptions options_from_parameters(std::string_view parameters) {
  PrintOptions options;
  for (const std::string& part : split_until_empty(parameters, "/")) {
    const std::string name = before(part, "=");
    if (contains(name, "COPIES"))
      options.add_copies(before(after(part, "="), "="));
    else if (contains(name, "NOTIFY"))
      options.add_notify();
  }
  return options;
}

Command print_command(std::string_view queue, std::string_view file, const std::vector<std::string>& words,
                      bool then_delete) {
  Command command("$KAV_RTNS/uxprint");
  command.word(queue).path(file);
  for (const std::string& word : words) command.word(word);
  if (then_delete) command.add(" && rm").path(file);
  return command;
}

}  // namespace hostlayer::hostops
