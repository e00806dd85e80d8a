// The board that a scheduler shares with its workers: a fixed number of message slots in shared memory,
// under one process-shared mutex. A slot goes free -> queued (the scheduler's message) -> taken (by a
// worker) -> replied (the worker's reply) -> free again once the scheduler has the reply.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostlayer::tmq {

// The package's own conditions are negative; a system error is its errno.
enum Condition : long { ok = 0, first = -1, second = -2, third = -3, fourth = -4 };

enum class SlotState : int32_t { free = 0, queued = 1, taken = 2, replied = 3 };

inline constexpr int max_workers = 64;

struct Statistics {
  int64_t slots = 0, queued = 0, taken = 0, replied = 0, workers = 0;
};

struct SlotView {
  int64_t number = 0;  // From 1; 0 for none.
  SlotState state = SlotState::free;
  pid_t worker = 0;
  std::string text;
};

// One process's view of a board. Every member that waits gives up at the deadline.
class Board {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // Makes a board under the name; throws std::system_error.
  static Board create(const std::string& name, int64_t slots, int64_t message_size,
                      std::chrono::seconds worker_wait);
  static Board attach(const std::string& name);
  Board(Board&& other) noexcept;
  ~Board();

  int64_t message_size() const;
  // How long a worker waits for a message.
  std::chrono::seconds worker_wait() const;

  // ---- The scheduler
  // Puts the message in a slot that is free or holds a reply, and gives that reply ("" for none).
  // Nothing when no slot frees in time.
  std::optional<std::string> send(std::string_view message, Deadline deadline);
  void shut_down();
  bool is_shut_down() const;
  // In shutdown: the next reply; nothing in time. Done when no message is outstanding.
  enum class Collected { reply, timeout, done };
  Collected collect(std::string& reply, Deadline deadline);
  Statistics statistics() const;
  SlotView slot_from(int64_t number) const;
  // Ends the board: its workers find no more messages, and its name goes.
  void close(const std::string& name);

  // ---- A worker
  // False when every registration is taken.
  bool enroll(pid_t worker);
  void leave(pid_t worker);
  // The slot taken, or nothing when no message came in time.
  std::optional<int64_t> take(pid_t worker, std::string& message, Deadline deadline);
  void reply(int64_t slot, std::string_view text);

 private:
  struct Shared;
  class Locked;
  Board(Shared* shared, size_t size) : shared_(shared), size_(size) {}

  Shared* shared_;
  size_t size_;
};

}  // namespace hostlayer::tmq
