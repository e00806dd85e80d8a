#include "hostops/printing.h"

#include "base/text.h"

namespace hostlayer::hostops {

void PrintOptions::add_copies(std::string_view count) {
  for (std::string& word : split_words(count)) words_.push_back(std::move(word));
}

std::string PrintOptions::text() const { return join(words_, " "); }

Command print_command(std::string_view queue, std::string_view file, const std::vector<std::string>& words,
                      bool then_delete) {
  Command command("$KAV_RTNS/uxprint");
  command.word(queue).path(file);
  for (const std::string& word : words) command.word(word);
  if (then_delete) command.add(" && rm").path(file);
  return command;
}

}  // namespace hostlayer::hostops
