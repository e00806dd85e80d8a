#include "envlib/pickrtn/selection.h"

#include "envlib/pickrtn/search_path.h"

namespace hostlayer::pickrtn {

Selection::Selection(m::Frame& m, std::string variable) : m_(m), variable_(std::move(variable)) { reload(); }

void Selection::reload() {
  names_.clear();
  for (const auto& [name, entry] : array().children()) names_.emplace(name, entry.get());
}

void Selection::record(std::string_view stem, const std::string& directory) {
  const std::string name = routine_of_stem(stem);
  auto at = names_.lower_bound(name);
  const bool selected = at != names_.end() && at->first == name;
  if (removing) {
    if (!selected) return;
    array()(name).kill();
    names_.erase(at);
  } else if (piece > 0) {
    if (!selected) at = names_.emplace_hint(at, name, "");
    at->second = m::with_piece(at->second, "|", piece, directory);
    array()(name).set(at->second);
    if (selected) return;
  } else {
    if (selected) return;
    array()(name).set(directory);
    names_.emplace_hint(at, name, directory);
  }
  if (showing) show(name);
}

void Selection::clear() {
  array().kill();
  names_.clear();
}

void Selection::store_count(bool keep_empty) const {
  if (count() > 0 || keep_empty)
    array().set(count());
  else
    array().kill();
}

void Selection::show_all() const {
  for (const auto& entry : names_) show(entry.first);
}

void Selection::show(const std::string& name) const {
  constexpr int64_t last_start = 70, column_width = 10;
  int64_t column = m::as_integer(m_.special("$x"));
  if (column > last_start) {
    m_.write(m::newline);
    column = 0;
  }
  column += static_cast<int64_t>(name.size());
  m_.write(name, m::tab((column / column_width + 1) * column_width));
}

}  // namespace hostlayer::pickrtn
