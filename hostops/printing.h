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

// The options of the qualifiers of a print, "/COPIES=2/NOTIFY": each part is read whole, and a copy count
// is all that follows its first "=".
PrintOptions options_from_qualifiers(std::string_view qualifiers);
// The options of a print job's parameters, "/COPIES=2/NOTIFY=1", read up to the first empty part: the
// name before a part's "=" tells what it is, and a copy count is the text up to the next "=".
PrintOptions options_from_parameters(std::string_view parameters);

// Prints the file, and deletes it when that succeeded and `then_delete` is true.
Command print_command(std::string_view queue, std::string_view file, const std::vector<std::string>& words,
                      bool then_delete);

}  // namespace hostlayer::hostops
