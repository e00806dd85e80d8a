#include "envlib/codeinf.h"

#include <algorithm>

#include "app/oslayer.h"
#include "base/files.h"
#include "envlib/pickrtn/search_path.h"
#include "envlib/pickrtn/selector.h"
#include "envlib/pickrtn/trap.h"

namespace hostlayer::codeinf {
namespace {

using pickrtn::FileKind;

bool has_file(std::string_view zroutines, const std::string& stem, FileKind kind) {
  const std::string name = stem + std::string(pickrtn::file_type(kind));
  for (const std::string& directory : pickrtn::directories(zroutines, kind))
    if (is_regular_file(directory.empty() ? name : as_prefix(directory) + name)) return true;
  return false;
}

}  // namespace

bool routine_exists(std::string_view reference, std::string_view zroutines) {
  const std::string routine = contains(reference, "^") ? after(reference, "^") : std::string(reference);
  if (!m::is_name(routine)) return false;
  const std::string stem = pickrtn::file_stem(routine);
  return has_file(zroutines, stem, FileKind::source) || has_file(zroutines, stem, FileKind::object);
}

bool routine_exists(m::Frame& m, std::string_view reference) {
  return routine_exists(reference, m.special("$zroutines"));
}

std::vector<std::string> linked_routines(m::Frame& m) {
  std::vector<std::string> names;
  for (std::string name = m.intrinsic("$view", "RTNNEXT", ""); !name.empty();
       name = m.intrinsic("$view", "RTNNEXT", name))
    names.push_back(name);
  return names;
}

void relink(m::Frame& m, bool except_percent) {
  for (const std::string& name : linked_routines(m)) {
    // The runtime's own pseudo-routines have no file.
    if (!m::is_name(name) || (except_percent && name.starts_with('%'))) continue;
    std::ignore = m.attempt([&] { pickrtn::install_trap(m, "RELINKLP^%CODEINF"); },
                            [&] { m.zlink(pickrtn::file_stem(name)); });
  }
}

namespace {

void write_linked_routines(m::Frame& m) {
  std::vector<std::string> names = linked_routines(m);
  std::sort(names.begin(), names.end(), m::Collation());
  m.write(m::newline, "Routines currently in image:", m::newline, m::newline);
  for (const std::string& name : names) m.write(name, m::newline);
}

// The first routine of the selection of the pattern, which the caller's %ZI and %ZR hold afterwards.
m::Ref select_pattern(m::Frame& m, const std::string& pattern) {
  m.local("%ZI").kill();
  m.local("%ZR").kill();
  m.local("%ZI", pattern).set("");
  pickrtn::select_quietly(m);
  return m.local("%ZR");
}

// The source routine after `routine`: in its letter group, or else the first of the next group that has
// any. The working variables FLTR, LTR, FIRSTNXT and NXT are the caller's.
std::string next_routine(m::Frame& m, const std::string& routine) {
  const std::string first_letter = app::upper(m, routine.substr(0, 1));
  m.local("FLTR").set(first_letter);
  std::string letter = first_letter;
  std::string first_of_next;
  // The groups end at "Z", whatever the first character was.
  while (letter < "Z") {
    letter = letter == "%" ? "A" : std::string(1, static_cast<char>(letter.empty() ? 0 : letter[0] + 1));
    m.local("LTR").set(letter);
    const m::Ref found = select_pattern(m, letter + "*");
    if (found.exists()) {
      first_of_next = found.key_after("");
      break;
    }
  }
  m.local("FIRSTNXT").set(first_of_next);
  const std::string next = select_pattern(m, first_letter + "*").key_after(routine);
  m.local("NXT").set(next);
  return next.empty() ? first_of_next : next;
}

// 0 when the routine of "label^routine" has a source, or an object under %ZE=".o"; else 1, with RM.
bool is_invalid_reference(m::Frame& m, const std::string& reference) {
  const std::string routine = m::piece(reference, "^", 2);
  if (!routine.empty() && select_pattern(m, routine).exists()) return false;
  m.local("RM").set("Invalid routine");
  return true;
}

}  // namespace

M_ENTRY("^%CODEINF", write_linked_routines);

M_ENTRY("IMAGE^%CODEINF", [](m::Frame& m) {
  for (const std::string& name : linked_routines(m)) m.local("RTNLIST", name).set("");
});

M_ENTRY("DF^%CODEINF", is_invalid_reference);

M_ENTRY("NEXT^%CODEINF", next_routine);

M_ENTRY("RELINK^%CODEINF", relink);

M_ENTRY("VALID^%CODEINF", [](std::string_view reference, std::string_view zroutines) {
  return routine_exists(reference, zroutines);
});

}  // namespace hostlayer::codeinf
