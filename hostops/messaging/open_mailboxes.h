// The mailboxes that this process has open, by name, as M knows its devices by name. Reading and writing
// wait without using the processor, and Ctrl-C and `mupip stop` act during the wait.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "hostops/messaging/mailbox.h"
#include "mframe/frame.h"

namespace hostlayer::open_mailboxes {

using Wait = std::optional<std::chrono::milliseconds>;  // Nothing: as long as it takes.

// The size of a record, where the opener gives none.
inline constexpr size_t default_block_size = 512;

struct Kind {
  bool temporary = false;  // Removed when the process that made it ends.
  size_t block_size = default_block_size;
  bool existing_only = false;  // Opens only a mailbox that is there, and makes none.
};

// How long an open waits while the system's limits leave no room for another mailbox.
inline constexpr std::chrono::seconds open_wait{2};

// Opens the mailbox, unless this process has it open already; a name that it has removed is opened
// afresh, as whatever mailbox has that name now. False for a name that is no mailbox name,
// for a mailbox that the mode keeps from this user, for one that is not there when the kind makes
// none, and when the limits leave no room within the wait.
bool open(m::Frame& m, const std::string& name, const Kind& kind);
bool is_open(const std::string& name);
// Closes the mailbox and removes it. Nothing happens to one that this process does not have open.
void close_and_delete(const std::string& name);
// Removes the name at once and keeps the mailbox open; closing it later removes nothing. So a process
// that makes a mailbox of that name again meanwhile keeps its new one.
void remove_name(const std::string& name);

// A mailbox that is not open is an error, as is a record longer than the block size. False when the
// wait ran out.
bool write(m::Frame& m, const std::string& name, std::string_view record, Wait wait = {});
// Nothing when the wait ran out.
std::optional<std::string> read(m::Frame& m, const std::string& name, Wait wait = {});

}  // namespace hostlayer::open_mailboxes
