// Real child processes, on pipes or on a pseudo-terminal. A wait that is not met throws, with all that
// the process has written.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/files.h"

namespace hostlayer::test {

// Generous, because only a failing test waits this long.
inline constexpr std::chrono::seconds patience{60};

struct Launch {
  std::vector<std::string> arguments;
  std::map<std::string, std::string> variables;  // The whole environment.
  std::string directory;
  bool on_terminal = false;  // 24 rows of 80 columns.
};

struct Outcome {
  int status = 0;  // The exit status, or 128 and the signal.
  std::string out;
  std::string err;  // On a terminal this is part of `out`.
  long peak_kilobytes = 0;
};

class Process {
 public:
  explicit Process(const Launch& launch);
  Process(Process&& other) noexcept;
  // Ends the process, if it is still running.
  ~Process();

  pid_t pid() const { return pid_; }
  void signal(int number) const;

  void send(std::string_view keys);
  void send_line(std::string_view line);
  // Waits for the text to come after what has been expected so far; returns the output up to its end.
  std::string expect(std::string_view text);
  // Waits for the prompt, then sends the line.
  void answer(std::string_view prompt, std::string_view line);

  // Closes an input pipe and waits for the end. The outcome has all of the output.
  Outcome finish();

 private:
  // Takes in output, and feeds pending input, for a moment.
  void exchange();
  bool has_ended();
  [[noreturn]] void give_up(const std::string& what) const;

  pid_t pid_ = -1;
  bool on_terminal_;
  FileDescriptor input_, output_, errors_;
  std::string unsent_;
  size_t expected_up_to_ = 0;
  bool ended_ = false;
  Outcome outcome_;
};

// Polls until the condition holds. False when it has not within `patience`.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

}  // namespace hostlayer::test
