// The site's print script, $KAV_RTNS/uxprint, which takes a queue, a file and option words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/command.h"

namespace hostlayer::hostops {

// The option words that the print script takes from a print job's qualifiers: a copy count and NOTIFY,
// in the order in which the qualifiers came.
class PrintOptions {
 public:
  void add_copies(std::string_view count);
  void add_notify() { words_.push_back("NOTIFY"); }

  const std::vector<std::string>& words() const { return words_; }
  std::string text() const;

 private:
  std::vector<std::string> words_;
};

// Prints the file, and deletes it when that succeeded and `then_delete` is true.
Command print_command(std::string_view queue, std::string_view file, const std::vector<std::string>& words,
                      bool then_delete);

}  // namespace hostlayer::hostops
