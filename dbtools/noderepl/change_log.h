// ^GCHGLOG, the audit log of string replacements in globals: one entry for each change or reversal, with
// a record of every node that it changed, from which the change can be reversed.
//
//   ^GCHGLOG(day,sequence)        the header: time|user|reason|global|change|replacement|day reversed
//   ^GCHGLOG(day,sequence,n,1)    the node's reference; (n,2) its value before, (n,3) after; n = 1, 2, ...
//
// A header field that holds a "|" is stored escaped, so that the later fields keep their pieces. Every
// other header reads exactly as it was written. This is the one reader and the one writer of the log.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mframe/frame.h"

namespace hostlayer::noderepl {

struct Header {
  std::string time;  // Seconds after midnight.
  std::string user;
  std::string reason;
  std::string global;  // The specification that was walked.
  std::string change;
  std::string replacement;
  std::string reversed_on;  // The day on which the entry was reversed; empty until then.

  std::string text() const;
  static Header parse(std::string_view text);
};

struct EntryKey {
  int64_t day = 0;
  int64_t sequence = 0;
};

struct Record {
  int64_t number = 0;
  std::string reference;
  std::string before;
  std::string after;
};

// A node's change: what its value is to be, and what it must still be.
struct NodeChange {
  std::string reference;
  std::string before;
  std::string after;
};

class ChangeLog {
 public:
  explicit ChangeLog(m::Frame& m) : m_(m) {}

  // Takes the day's next sequence number and writes the header under it, in one step that no other run
  // can interleave.
  EntryKey open_entry(int64_t day, const Header& header);
  // Opens the reversal of an entry, as open_entry() does, with a copy of its header in which the change
  // and the replacement are exchanged. Nothing when the entry is missing or has been reversed.
  std::optional<EntryKey> open_reversal(const EntryKey& reversed, int64_t day);
  // Whether this process may reverse the entry, which no other reversal is reversing: a lock on the entry
  // that lasts until release_reversal(), or until the process ends, however it ends.
  bool claim_reversal(const EntryKey& reversed);
  void release_reversal(const EntryKey& reversed);
  // Marks the entry as reversed on `day`, once its reversal has run.
  void mark_reversed(const EntryKey& reversed, int64_t day);

  std::optional<Header> header(const EntryKey& entry);
  // The record after `number`, in the order in which the nodes were changed; the first after 0. A loop
  // that asks for record after record gets them from a few requests, which read several records ahead.
  std::optional<Record> record_after(const EntryKey& entry, int64_t number);
  // Removes the entry, header and all, when no record is logged under it. An entry that was never
  // opened, whose sequence is 0, is none.
  void remove_if_empty(const EntryKey& entry);

  // Stores `after` in the node that the reference names and logs the change under the entry, both or
  // neither, and only while the node still holds `before`. False, with nothing changed, when it does not.
  // A reference that is no global node throws std::invalid_argument.
  bool apply(const EntryKey& entry, const std::string& reference, const std::string& before,
             const std::string& after);
  // apply() for each change, in order and in one transaction: a process that is killed, or an error in
  // any of them, leaves all or none of them. Says which were applied. Each value before must hold the
  // change string, and so is never empty: a node without a value is read as empty here, where apply()
  // tells it apart, and is then never taken to hold it.
  std::vector<bool> apply_all(const EntryKey& entry, const std::vector<NodeChange>& changes);

 private:
  m::Ref node(const EntryKey& entry);
  EntryKey write_header(int64_t day, const Header& header);
  // Reads the records from `first` on, as far as they follow one another, into ahead_.
  void read_ahead(const EntryKey& entry, int64_t first);

  m::Frame& m_;
  // Records read ahead for record_after(): those of ahead_entry_ after ahead_after_, in order.
  EntryKey ahead_entry_;
  int64_t ahead_after_ = 0;
  std::deque<Record> ahead_;
};

// The reference of a logged node as a name; nothing for a reference that is no plain global node.
std::optional<m::NodeName> logged_node(std::string_view reference);

}  // namespace hostlayer::noderepl
