#include "progtools/dialect/report.h"

#include <fcntl.h>

#include <utility>

#include "mframe/value.h"

namespace hostlayer::dialect {
namespace {

constexpr size_t date_column = 120;
constexpr size_t rule_width = 130;
constexpr size_t number_column = 10;
constexpr size_t type_column = 15;
constexpr size_t line_column = 20;
// Rows that a listed line needs at the foot of a page.
constexpr size_t rows_of_a_line = 4;

}  // namespace

Report::Report(const std::string& path, std::function<std::string()> date)
    : path_(path),
      file_(FileDescriptor::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK)),
      date_(std::move(date)) {
  if (!file_) throw_system_error("Cannot create " + path);
}

void Report::heading() {
  pending_ += '\f';
  column_ = row_ = 0;
  put("KRX SYNTAX CONVERSION");
  tab(date_column);
  put(date_());
  new_line();
  new_line();
  put("ROUTINE   LIN  TYPE INTERSYSTEMS / BRACKHOLM");
  new_line();
  put(std::string(rule_width, '-'));
  new_line();
  flush();
}

void Report::begin_file(std::string path) {
  source_ = std::move(path);
  source_named_ = false;
}

void Report::list(const ListedLine& line) {
  if (row_ + rows_of_a_line > page_length) heading();
  if (!source_named_) {
    new_line();
    put(source_);
    source_named_ = true;
  }
  new_line();
  tab(number_column);
  put(m::justify(static_cast<int64_t>(line.number), 3));
  tab(type_column);
  put(line.type);
  if (column_ >= line_column) new_line();
  tab(line_column);
  put(line.as_read);
  new_line();
  tab(line_column);
  put(line.rewritten);
  new_line();
  flush();
}

void Report::not_found(std::string_view path) {
  new_line();
  put(" *** ");
  put(path);
  put(" not found ***");
  new_line();
  flush();
}

void Report::not_opened(std::string_view path) {
  new_line();
  put(" **** ");
  put(path);
  put(" currently locked ****");
  new_line();
  flush();
}

void Report::error(std::string_view status) {
  new_line();
  put("*** ");
  put(status);
  put(" ***");
  new_line();
  flush();
}

void Report::put(std::string_view text) {
  pending_ += text;
  column_ += text.size();
}

void Report::new_line() {
  pending_ += '\n';
  column_ = 0;
  ++row_;
}

void Report::tab(size_t column) {
  if (column_ < column) put(std::string(column - column_, ' '));
}

void Report::flush() {
  const bool written = write_all(file_.get(), pending_);
  pending_.clear();
  if (!written) throw_system_error("Cannot write " + path_);
}

}  // namespace hostlayer::dialect
