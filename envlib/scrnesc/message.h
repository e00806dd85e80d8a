// A message on a row of the screen, the bottom one by default, for the caller to write or shown until the
// operator presses a key.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::scrnesc {

struct Message {
  std::string text;
  bool error = false;  // In reverse video, with the bell; otherwise in bold.
  std::string column;  // Empty leaves the number out, which is column 1.
  int64_t row = 24;
};

// The cursor to its place, the message, and the rest of the row erased.
std::string message_line(const Message& message);

// Writes the message and waits for a key, for `timeout` or the application's default. After a time-out
// the application has its say, with `timeout_flag`. Then the message is erased.
void show_until_key(m::Frame& m, const Message& message, std::optional<std::chrono::seconds> timeout,
                    const std::string& timeout_flag);

}  // namespace hostlayer::scrnesc
