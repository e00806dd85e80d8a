// %SRCDROP: deletes the source, object and procedure files of routines, where the selector finds them
// or in one element of the search path.

#include "app/oslayer.h"
#include "app/prompt.h"
#include "base/files.h"
#include "envlib/envpath.h"
#include "envlib/pickrtn/search_path.h"
#include "hostops/hostops/files.h"
#include "mframe/frame.h"
#include "progtools/srcdrop/element.h"

namespace hostlayer::srcdrop {
namespace {

constexpr std::string_view object_library = "MUMPS.OLB";

// The routine's file of that type in the directory.
std::string routine_file(m::Frame& m, const std::string& routine, std::string_view type,
                         const std::string& directory) {
  return envpath::file(m, pickrtn::file_stem(routine) + std::string(type), directory);
}

void delete_file(m::Frame& m, const std::string& file) {
  if (!matching_files(file).empty()) hostops::delete_files(m, file);
}

void delete_object_library(m::Frame& m, const std::string& directory) {
  if (file_exists(directory + std::string(object_library)))
    hostops::delete_files(m, std::string(object_library), directory);
}

// In the directories of the caller's selection, %ZR(name) and %ZRO(name).
void delete_selected(m::Frame& m, const std::string& routine) {
  const std::string sources = m.local("%ZR", routine).get();
  for (const std::string_view type : {".m", ".o", ".proc"})
    delete_file(m, routine_file(m, routine, type, sources));
  if (const std::string objects = m.local("%ZRO", routine).get(); !objects.empty())
    delete_file(m, routine_file(m, routine, ".o", objects));
  delete_object_library(m, sources);
}

// A name, or a pattern whose only wildcard is "*".
bool is_name_or_pattern(std::string_view text) {
  const std::string name = replace_all(text, "*", "");
  return text.starts_with('*') ? name.empty() || m::is_name("A" + name) : m::is_name(name);
}

// In the one element of the search path whose sources are in the directory.
void delete_in_directory(m::Frame& m, const std::string& routine, const std::string& directory) {
  if (routine == "KRX$DEFAULTS" || !is_name_or_pattern(routine)) return;
  const std::optional<Element> element = element_with_sources(m.special("$zroutines"), directory);
  if (!element) return;
  delete_file(m, routine_file(m, routine, ".m", element->sources));
  delete_file(m, routine_file(m, routine, ".o", element->sources));
  delete_file(m, routine_file(m, routine, ".o", element->objects));
  delete_object_library(m, element->sources);
  delete_object_library(m, element->objects);
}

// A directory, or a logical name for one with or without ":".
std::string directory_of(m::Frame& m, const std::string& text) {
  const std::string translated = app::translate(m, before(text, ":"));
  return translated.empty() ? text : translated;
}

void delete_routines(m::Frame& m, const std::string& list, const std::string& directory) {
  if (list.empty()) return;
  m.scope([&] {
    m.hide({"%ZI", "%ZR"});
    for (const std::string& part : split(list, ",")) {
      if (part.empty()) break;
      m.local("%ZI", part).set("");
    }
    if (directory.empty()) {
      m.run("BOTH^%PICKRTN");
      for (const std::string& routine : m.local("%ZR").keys()) delete_selected(m, routine);
    } else {
      const std::string where = directory_of(m, directory);
      for (const std::string& routine : m.local("%ZI").keys()) delete_in_directory(m, routine, where);
    }
  });
}

void delete_interactively(m::Frame& m) {
  m.write(m::newline, "Routine deletion", m::newline);
  m.run("BOTH^%PICKRTN");
  if (!m.local("%ZR").is_true()) return;
  m.write(m::newline);
  int count = 0;
  for (const std::string& routine : m.local("%ZR").keys()) {
    delete_selected(m, routine);
    if (count > 0 && count % 8 == 0) m.write(m::newline);
    m.write(m::tab(count % 8 * 10), routine);
    ++count;
  }
  app::start_line(m);
}

}  // namespace

M_ENTRY("^%SRCDROP", delete_interactively);
M_ENTRY("DEL^%SRCDROP", delete_routines);
M_ENTRY("KILL1^%SRCDROP", delete_selected);
M_ENTRY("KILL2^%SRCDROP", [](m::Frame& m, const std::string& routine, const std::string& directory) {
  delete_in_directory(m, routine, directory_of(m, directory));
});
M_ENTRY("DELFILE^%SRCDROP", delete_file);
M_ENTRY("DELOLB^%SRCDROP", [](m::Frame& m, const std::string&, const std::string& directory) {
  delete_object_library(m, directory);
});

}  // namespace hostlayer::srcdrop
