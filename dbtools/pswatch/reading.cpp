#include "dbtools/pswatch/reading.h"

#include <vector>

#include "base/text.h"

namespace hostlayer::pswatch {

Reading empty_reading() {
  Reading reading;
  for (size_t i = 0; i < command_field; ++i) reading[i] = "0";
  return reading;
}

void read_figures(std::string_view line, Reading& reading) {
  const std::vector<std::string> words = split_words(line);
  for (size_t i = 0; i < command_field && i < words.size(); ++i) reading[i] = words[i];
  std::string command;
  for (size_t i = command_field; i < words.size(); ++i) command += words[i];
  reading[command_field] = command.substr(0, longest_command);
}

std::optional<Listed> read_listed(std::string_view line) {
  const std::vector<std::string> words = split_words(line);
  if (words.size() < 2 || !is_digits(words[1])) return std::nullopt;
  return Listed{words[0], words[1]};
}

}  // namespace hostlayer::pswatch
