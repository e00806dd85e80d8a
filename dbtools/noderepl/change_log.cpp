#include "dbtools/noderepl/change_log.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/text.h"
#include "mframe/set_batch.h"

namespace hostlayer::noderepl {
namespace {

constexpr std::string_view global = "GCHGLOG";
constexpr const char* reversal_reason = "Reversed sequence ";

// In an escaped field the escape byte stands before a "b" for a bar and before itself for itself. A field
// is escaped only when it holds either, so other fields stay as they are.
constexpr char escape = '\0';
constexpr char escaped_bar = 'b';

std::string escaped(std::string_view field) {
  if (field.find_first_of(std::string_view("|\0", 2)) == field.npos) return std::string(field);
  std::string text;
  for (const char c : field) {
    if (c == '|')
      text += {escape, escaped_bar};
    else if (c == escape)
      text += {escape, escape};
    else
      text += c;
  }
  return text;
}

std::string unescaped(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == escape && i + 1 < field.size())
      text += field[++i] == escaped_bar ? '|' : field[i];
    else
      text += field[i];
  }
  return text;
}

}  // namespace

std::string Header::text() const {
  const std::vector<std::string> fields = {
      time, user, escaped(reason), escaped(global), escaped(change), escaped(replacement), reversed_on};
  return join(fields, "|");
}

Header Header::parse(std::string_view text) {
  const auto field = [&](int number) { return unescaped(m::piece(text, "|", number)); };
  return {field(1), field(2), field(3), field(4), field(5), field(6), field(7)};
}

m::Ref ChangeLog::node(const EntryKey& entry) { return m_.global(global, entry.day, entry.sequence); }

EntryKey ChangeLog::write_header(int64_t day, const Header& header) {
  const int64_t sequence = m::as_integer(m_.global(global, day).key_before()) + 1;
  const EntryKey entry{day, sequence};
  node(entry).set(header.text());
  return entry;
}

EntryKey ChangeLog::open_entry(int64_t day, const Header& header) {
  EntryKey entry;
  m_.transaction([&] { entry = write_header(day, header); });
  return entry;
}

std::optional<EntryKey> ChangeLog::open_reversal(const EntryKey& reversed, int64_t day) {
  std::optional<EntryKey> entry;
  m_.transaction([&] {
    entry.reset();
    std::optional<Header> copy = header(reversed);
    if (!copy || !copy->reversed_on.empty()) return;
    std::swap(copy->change, copy->replacement);
    copy->reason = reversal_reason + std::to_string(reversed.sequence);
    entry = write_header(day, *copy);
  });
  return entry;
}

bool ChangeLog::claim_reversal(const EntryKey& reversed) {
  return node(reversed).try_lock(std::chrono::seconds(0));
}

void ChangeLog::release_reversal(const EntryKey& reversed) { node(reversed).unlock(); }

void ChangeLog::mark_reversed(const EntryKey& reversed, int64_t day) {
  m_.transaction([&] {
    std::optional<Header> marked = header(reversed);
    if (!marked) return;
    marked->reversed_on = std::to_string(day);
    node(reversed).set(marked->text());
  });
}

std::optional<Header> ChangeLog::header(const EntryKey& entry) {
  const std::optional<std::string> text = node(entry).find();
  if (!text) return std::nullopt;
  return Header::parse(*text);
}

void ChangeLog::read_ahead(const EntryKey& entry, int64_t first) {
  const m::Ref records = node(entry);
  const m::Ref one = records(first), two = records(first + 1), three = records(first + 2);
  const std::vector<std::string> values =
      m_.get_all({one(1), one(2), one(3), two(1), two(2), two(3), three(1), three(2), three(3)});
  ahead_entry_ = entry;
  ahead_after_ = first - 1;
  ahead_.clear();
  // Every record that apply() writes has its reference; one without it is no record.
  for (size_t index = 0; index < values.size() && !values[index].empty(); index += 3)
    ahead_.push_back(
        {first + static_cast<int64_t>(index / 3), values[index], values[index + 1], values[index + 2]});
}

std::optional<Record> ChangeLog::record_after(const EntryKey& entry, int64_t number) {
  const bool ahead = !ahead_.empty() && ahead_entry_.day == entry.day &&
                     ahead_entry_.sequence == entry.sequence && ahead_after_ == number;
  // The records are numbered 1, 2, 3 and on, so the next is mostly the one after `number`.
  if (!ahead) read_ahead(entry, number + 1);
  if (ahead_.empty()) {
    const m::Ref records = node(entry);
    const std::string next = records.key_after(number);
    if (next.empty()) return std::nullopt;
    const m::Ref record = records(next);
    return Record{m::as_integer(next), record(1).get(), record(2).get(), record(3).get()};
  }
  Record record = std::move(ahead_.front());
  ahead_.pop_front();
  ahead_after_ = record.number;
  return record;
}

void ChangeLog::remove_if_empty(const EntryKey& entry) {
  if (entry.sequence == 0) return;
  const m::Ref logged = node(entry);
  if (logged.key_after().empty()) logged.kill();
}

bool ChangeLog::apply(const EntryKey& entry, const std::string& reference, const std::string& before,
                      const std::string& after) {
  const std::optional<m::NodeName> name = logged_node(reference);
  if (!name) throw std::invalid_argument("Not a global reference: " + reference);
  bool applied = false;
  m_.transaction([&] {
    const m::Ref changed = m_.ref(*name);
    applied = changed.find() == before;
    if (!applied) return;
    const m::Ref records = node(entry);
    const m::Ref record = records(m::as_integer(records.key_before()) + 1);
    m::SetBatch batch(m_);
    batch.set(record(1).name(), reference);
    batch.set(record(2).name(), before);
    batch.set(record(3).name(), after);
    batch.set(*name, after);
    batch.flush();
  });
  return applied;
}

std::vector<bool> ChangeLog::apply_all(const EntryKey& entry, const std::vector<NodeChange>& changes) {
  std::vector<m::Ref> nodes;
  for (const NodeChange& change : changes) {
    const std::optional<m::NodeName> name = logged_node(change.reference);
    if (!name) throw std::invalid_argument("Not a global reference: " + change.reference);
    nodes.push_back(m_.ref(*name));
  }
  std::vector<bool> applied;
  m_.transaction([&] {
    applied.clear();
    // Ten a request; the last is read again to fill a request's ten.
    for (size_t start = 0; start < nodes.size(); start += m::max_reply) {
      const auto at = [&](size_t index) -> const m::Ref& {
        return nodes[std::min(start + index, nodes.size() - 1)];
      };
      const std::vector<std::string> values =
          m_.get_all({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)});
      // Each value before holds the change string, so a node without a value is never taken for one.
      for (size_t index = 0; index < m::max_reply && start + index < nodes.size(); ++index)
        applied.push_back(values[index] == changes[start + index].before);
    }
    const m::Ref records = node(entry);
    int64_t number = m::as_integer(records.key_before());
    m::SetBatch batch(m_);
    for (size_t index = 0; index < changes.size(); ++index) {
      if (!applied[index]) continue;
      const m::Ref record = records(++number);
      batch.set(record(1).name(), changes[index].reference);
      batch.set(record(2).name(), changes[index].before);
      batch.set(record(3).name(), changes[index].after);
      batch.set(nodes[index].name(), changes[index].after);
    }
    batch.flush();
  });
  return applied;
}

std::optional<m::NodeName> logged_node(std::string_view reference) {
  std::optional<m::NodeName> name = m::parse_node_name(reference);
  if (!name || !name->is_global() || name->environment) return std::nullopt;
  return name;
}

}  // namespace hostlayer::noderepl
