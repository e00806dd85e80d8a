// %CALLSET: the routines reached from a start set through the routine references in their sources.
//
// The work list is the caller's RTNS(name) = the routine that refers to it, and the result %ZI(name) = ""
// for each routine read. Both are kept in step as the closure goes, so that after an error they say how
// far it came.

#include <set>

#include "app/errors.h"
#include "envlib/codeinf.h"
#include "mframe/frame.h"
#include "progtools/callset/scanner.h"
#include "progtools/srcread/source.h"

namespace hostlayer::callset {
namespace {

using Names = std::set<std::string, m::Collation>;

Names keys_of(const m::Ref& array) {
  Names names;
  for (const std::string& key : array.keys()) names.insert(key);
  return names;
}

class Closure {
 public:
  explicit Closure(m::Frame& m)
      : m_(m),
        waiting_(m.local("RTNS")),
        read_(m.local("%ZI")),
        waiting_names_(keys_of(waiting_)),
        read_names_(keys_of(read_)),
        zroutines_(m.special("$zroutines")) {}

  void run() {
    while (!waiting_names_.empty()) {
      const std::string routine = *waiting_names_.begin();
      if (!read_names_.contains(routine)) {
        scan(routine);
        read_(routine).set("");
        read_names_.insert(routine);
      }
      waiting_(routine).kill();
      waiting_names_.erase(routine);
    }
  }

 private:
  void scan(const std::string& routine) {
    const std::optional<srcread::Loaded> source = srcread::load_routine(m_, routine);
    if (!source) return;
    for (const std::string& line : source->lines)
      for (const std::string& name : routine_references(line)) {
        if (waiting_names_.contains(name) || read_names_.contains(name)) continue;
        if (!codeinf::routine_exists(name, zroutines_)) continue;
        waiting_(name).set(routine);
        waiting_names_.insert(name);
      }
  }

  m::Frame& m_;
  m::Ref waiting_, read_;
  Names waiting_names_, read_names_;
  std::string zroutines_;
};

void close_over_calls(m::Frame& m) {
  if (app::attempt(m, [&] { Closure(m).run(); })) app::log_runtime_error(m);
}

}  // namespace

M_ENTRY("^%CALLSET", close_over_calls);

}  // namespace hostlayer::callset
