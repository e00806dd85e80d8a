// Mailboxes: named, record-oriented channels between processes, on the kernel's POSIX message queues.
//
// Any process that knows the name can open one, and the mode decides which users may (by default only
// the owner). A record keeps its bounds, may hold any bytes and never mixes with another writer's. A
// mailbox lasts until it is removed; a process that has it open keeps it after that, so a reply written
// just before the server removes the mailbox still reaches the client. A name is only ever a mailbox
// name: it cannot reach a file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace hostlayer {

class Mailbox {
 public:
  // Opens the mailbox, and makes it with this block size when there is none. Throws std::system_error,
  // also for a block size that the system refuses (fs.mqueue.msgsize_max bounds that of an ordinary
  // process); a name that is no mailbox name throws std::invalid_argument.
  static Mailbox open(const std::string& name, size_t block_size, mode_t mode);
  // Opens the mailbox that has the name, and never makes one: where there is none, it throws
  // std::system_error as for any other failure.
  static Mailbox open_existing(const std::string& name);
  // Removes the name; whoever has the mailbox open keeps it. False when there was none.
  static bool remove(const std::string& name);

  Mailbox(Mailbox&& other) noexcept;
  Mailbox& operator=(Mailbox&& other) noexcept;
  ~Mailbox();

  // Whether this open made it.
  bool made() const { return made_; }
  // For poll(2): readable when a record waits, writable when there is room for one.
  int descriptor() const { return descriptor_; }

  // Neither waits. False when the mailbox is full; a record longer than the block size throws
  // std::length_error.
  [[nodiscard]] bool try_send(std::string_view record);
  // The next record; nothing when there is none.
  std::optional<std::string> try_receive();

 private:
  Mailbox(std::string name, int descriptor, size_t block_size, bool made)
      : name_(std::move(name)), descriptor_(descriptor), block_size_(block_size), made_(made) {}
  // Takes the open descriptor over, with the block size that the mailbox has.
  static Mailbox adopt(const std::string& name, int descriptor, bool made);

  std::string name_;
  int descriptor_;
  size_t block_size_;  // As the mailbox was made, which may differ from what this open asked for.
  bool made_;
};

}  // namespace hostlayer
