#include "hostbridge/process_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/text.h"
#include "hostbridge/listing.h"

namespace hostbridge {
namespace {

using hostlayer::Command;

// The long listing keeps the lines where a digit and a blank stand before the runtime's path: the end of the
// TIME column and the start of the command. The grep itself is not listed, for "]" stands there in its line.
Command long_listing(const std::string& release_dir) {
  const std::string pattern = "[0-9] " + release_dir + "/krx_dist/mu";
  Command command("ps -elf | cut -c 1-2000 | grep -E");
  const bool inert_in_double_quotes = release_dir.find_first_of("$`\\\"") == std::string::npos &&
                                      std::ranges::none_of(release_dir, hostlayer::is_control);
  if (inert_in_double_quotes) return command.add(" \"").add(pattern).add("\"");
  return command.word(pattern);
}

std::optional<pid_t> as_pid(const std::string& text) {
  if (!hostlayer::is_digits(text) || text.size() > 10) return std::nullopt;
  const long value = std::stol(text);
  if (value <= 0 || value > INT32_MAX) return std::nullopt;
  return static_cast<pid_t>(value);
}

// Copies a field, cut to the room that its record leaves it.
template <size_t width>
void set_text(char (&field)[width], std::string_view text) {
  const size_t length = std::min(text.size(), width - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// The record for a line of the long listing (F S UID PID PPID C PRI NI ADDR SZ WCHAN STIME TTY TIME CMD
// ...), when the line lists the runtime at `runtime`.
std::optional<PROCESSDATA> record_of(const std::string& line, const std::string& runtime) {
  enum { owner = 2, pid = 3, ppid = 4, started = 11, terminal = 12, cpu_time = 13, command = 14 };
  const auto fields = hostlayer::split_words(line);
  if (fields.size() <= command || fields[command] != runtime) return std::nullopt;
  const auto own = as_pid(fields[pid]), parent = as_pid(fields[ppid]);
  if (!own) return std::nullopt;
  PROCESSDATA record{};
  set_text(record.login, fields[owner]);
  set_text(record.login_time, fields[started]);
  set_text(record.tty, fields[terminal]);
  set_text(record.job_name, fields[command]);
  set_text(record.cpu_time, fields[cpu_time]);
  record.pid = *own;
  record.ppid = parent.value_or(0);
  return record;
}

}  // namespace

int ProcessTable::refill(pid_t wanted) {
  records_.fill(PROCESSDATA{});
  const char* release_dir = std::getenv("RELEASE_DIR");
  if (release_dir == nullptr) return 0;
  const auto listing = output_of(long_listing(release_dir));
  if (!listing) return errno;
  const std::string runtime = std::string(release_dir) + "/krx_dist/mumps";
  size_t filled = 0;
  for (const std::string& line : hostlayer::split_lines(*listing)) {
    const auto record = record_of(line, runtime);
    if (!record) continue;
    if (filled < size)
      records_[filled++] = *record;
    else if (record->pid == wanted && find(wanted) == nullptr)
      records_.back() = *record;
  }
  return 0;
}

const PROCESSDATA* ProcessTable::find(pid_t pid) const {
  for (const PROCESSDATA& record : records_) {
    if (record.pid == 0) break;
    if (record.pid == pid) return &record;
  }
  return nullptr;
}

ProcessTable& process_table() {
  static ProcessTable table;
  return table;
}

}  // namespace hostbridge
