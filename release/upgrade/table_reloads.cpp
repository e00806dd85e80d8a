#include "release/upgrade/table_reloads.h"

#include <array>
#include <vector>

#include "app/attach.h"
#include "release/loaders/loaders.h"

namespace hostlayer::release::upgrade {
namespace {

constexpr int64_t saved_piece = 4;  // Of a step record: when its copy of customer values was complete.

bool begins_with_z(std::string_view name) { return name.starts_with('Z'); }

// A copy of customer values that a step makes once, before it deletes what they come from.
class SavedCopy {
 public:
  SavedCopy(m::Frame& m, const char* step) : m_(m), record_(m.global("UPGRADE", step)) {}

  bool is_complete() const { return !m::piece(record_.get(), "|", saved_piece).empty(); }
  m::Ref node() const { return record_; }

  // Replaces what an interrupted earlier copy left with a whole new one.
  template <typename Copy>
  void make(Copy copy) const {
    if (is_complete()) return;
    for (const std::string& key : record_.keys()) record_(key).kill();
    copy();
    record_.set_piece("|", saved_piece, m_.now().text());
  }

 private:
  m::Frame& m_;
  m::Ref record_;
};

void write_progress(m::Frame& m) { m.write("."); }

}  // namespace

Load load_global_file(m::Frame& m, const std::string& file) {
  if (!app::attach_file(m, file, "READ", 5)) return Load::not_opened;
  return feed_globals(m, file) ? Load::failed : Load::loaded;
}

void delete_standard_functions(m::Frame& m) {
  const m::Ref functions = m.global("KAVTBL", 1);
  const m::Ref saved = m.global("UPGRADE", "KAVTBL", 1);
  for (std::string function = functions.key_after(); !function.empty() && !begins_with_z(function);
       function = functions.key_after(function)) {
    for (const auto& [userclass, entry] : functions(function).children())
      if (const m::Ref copy = saved(function, userclass); !copy.exists()) copy.set(entry.get());
    functions(function).kill();
    m.global("KAVTBL", 3, function).kill();
    write_progress(m);
  }
  m.global("KAVTBL", 2).kill();
}

void delete_standard_menus(m::Frame& m) {
  const m::Ref menus = m.global("KAVTBL", 0);
  for (std::string menu = menus.key_after(); !menu.empty(); menu = menus.key_after(menu)) {
    if (m::is_true(m.compute(menu, ">", 99999))) break;
    menus(menu).kill();
    write_progress(m);
  }
}

void grant_function_userclasses(m::Frame& m, bool mgr) {
  const m::Ref functions = m.global("KAVTBL", 1);
  for (const std::string& function : functions.keys()) {
    functions(function, "KAV").set("");
    if (mgr) functions(function, "MGR").set("");
  }
  for (const auto& [function, userclasses] : m.global("UPGRADE", "KAVTBL", 1).children()) {
    if (!functions(function).exists()) continue;
    for (const std::string& userclass : userclasses.keys()) functions(function, userclass).set("");
  }
}

void save_kept_system_tables(m::Frame& m) {
  const SavedCopy copy(m, "STBL");
  copy.make([&] {
    for (const char* table : kept_system_tables)
      if (const m::Ref kept = m.global("STBL", table); kept.exists()) copy.node()(table).merge_from(kept);
  });
}

void delete_standard_system_tables(m::Frame& m) {
  const m::Ref tables = m.global("STBL");
  for (std::string table = tables.key_after(); !table.empty() && !begins_with_z(table);
       table = tables.key_after(table)) {
    tables(table).kill();
    write_progress(m);
  }
}

void restore_kept_system_tables(m::Frame& m) {
  for (const char* table : kept_system_tables) {
    const m::Ref kept = m.global("STBL", table);
    kept.kill();
    if (const m::Ref saved = m.global("UPGRADE", "STBL", table); saved.exists()) kept.merge_from(saved);
  }
}

void save_transaction_codes(m::Frame& m) {
  const SavedCopy copy(m, "TRN");
  copy.make([&] {
    for (const auto& [code, nodes] : m.global("TRN").children())
      for (int node = 0; node <= 3; ++node) {
        copy.node()(code, node).set(nodes(node).get());
        write_progress(m);
      }
  });
}

namespace {

// What of a transaction code the customer may have changed, and the reload must not take away.
constexpr std::array<int, 12> carried_pieces_0{6, 7, 10, 11, 12, 13, 16, 18, 19, 20, 22, 24};
constexpr std::array<int, 7> carried_pieces_1{1, 3, 4, 5, 6, 14, 15};
constexpr std::array<int, 4> carried_pieces_2{4, 5, 6, 7};
constexpr int flags_piece = 23;
constexpr size_t flag_positions = 30;

std::vector<size_t> carried_flags(std::string_view code_class) {
  if (code_class == "D") return {2, 3};
  if (code_class == "L") return {2, 3, 20};
  return {};
}

// Sets a piece only where it differs, so that a record grows no empty pieces at its end.
std::string with_piece_of(std::string record, int number, const std::string& value) {
  return m::piece(record, "|", number) == value ? record : m::with_piece(record, "|", number, value);
}

std::string carry_pieces(std::string reloaded, const std::string& saved, std::span<const int> pieces) {
  for (const int number : pieces)
    reloaded = with_piece_of(std::move(reloaded), number, m::piece(saved, "|", number));
  return reloaded;
}

// Flag positions count from 1; a flag string is read as if it went on with "0"s.
std::string carry_flags(std::string reloaded, std::string saved, std::string_view code_class) {
  if (reloaded.size() < flag_positions) reloaded.resize(flag_positions, '0');
  if (saved.size() < flag_positions) saved.resize(flag_positions, '0');
  for (const size_t position : carried_flags(code_class)) reloaded[position - 1] = saved[position - 1];
  return trim_right(reloaded, "0");
}

std::string carried_record_0(const std::string& reloaded, const std::string& saved) {
  std::string record = carry_pieces(reloaded, saved, carried_pieces_0);
  const std::string flags = carry_flags(m::piece(reloaded, "|", flags_piece),
                                        m::piece(saved, "|", flags_piece), m::piece(reloaded, "|", 3));
  return with_piece_of(std::move(record), flags_piece, flags);
}

}  // namespace

void carry_over_transaction_codes(m::Frame& m) {
  for (const auto& [code, saved] : m.global("UPGRADE", "TRN").children()) {
    const m::Ref reloaded = m.global("TRN", code);
    // value() raises the runtime's error for a node that the reload did not bring.
    std::array<std::string, 4> nodes;
    for (int node = 0; node <= 3; ++node) nodes[node] = reloaded(node).value();
    reloaded(0).set(carried_record_0(nodes[0], saved(0).get()));
    reloaded(1).set(carry_pieces(nodes[1], saved(1).get(), carried_pieces_1));
    reloaded(2).set(carry_pieces(nodes[2], saved(2).get(), carried_pieces_2));
  }
}

void grant_user_tables(m::Frame& m, bool mgr) {
  const m::Ref tables = m.global("UTBL", "UTBL");
  for (const std::string& table : tables.keys()) {
    tables(table, "KAV").set("RWD");
    if (mgr) tables(table, "MGR").set("RWD");
  }
}

}  // namespace hostlayer::release::upgrade
