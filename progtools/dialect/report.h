// The conversion report: pages of 60 rows, each under a heading, that list under the name of each source
// file its lines that were rewritten or need a programmer, as read and as rewritten, and what went wrong.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "progtools/dialect/routine.h"

namespace hostlayer::dialect {

class Report {
 public:
  static constexpr std::string_view file_name = "DIALECT.LOG";
  static constexpr size_t page_length = 60;

  // Creates the file afresh. `date` gives the date for each heading. This and every write throw
  // std::system_error when the file cannot be written.
  Report(const std::string& path, std::function<std::string()> date);

  // Starts a new page.
  void heading();

  // The lines listed from now on are of this source file, which is named above the first of them.
  void begin_file(std::string path);
  void list(const ListedLine& line);

  void not_found(std::string_view path);
  void not_opened(std::string_view path);
  void error(std::string_view status);

 private:
  // What is written is counted as a device counts it, in the columns and the rows of the page.
  void put(std::string_view text);
  void new_line();
  void tab(size_t column);
  void flush();

  std::string path_;
  FileDescriptor file_;
  std::function<std::string()> date_;
  std::string pending_;
  size_t column_ = 0;
  size_t row_ = 0;
  std::string source_;
  bool source_named_ = false;
};

}  // namespace hostlayer::dialect
