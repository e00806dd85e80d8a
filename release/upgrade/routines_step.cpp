#include "release/upgrade/routines_step.h"

#include "app/attach.h"
#include "base/files.h"
#include "envlib/instdir.h"
#include "release/loaders/loaders.h"

namespace hostlayer::release::upgrade {
namespace {

constexpr const char* selection = "%ZR";

bool deletion_has_begun(m::Frame& m) {
  return m::is_true(m::piece(m.global("UPGRADE", "RDEL").get(), "|", 1));
}

std::string compiled_directory(m::Frame& m) { return instdir::directory(m, "KAVU_CRTNS"); }

}  // namespace

Saved save_customer_routines(m::Frame& m, const std::string& file) {
  if (deletion_has_begun(m) && file_exists(file)) return Saved::kept;
  m.local("%ZI").kill();
  m.local("%ZI", "Z*").set("");
  m.run("INT^%PICKRTN");
  if (!app::attach_file(m, file, "WRITE/NEWV", 2)) return Saved::not_opened;
  const int64_t selected = m.local(selection).as_integer();
  const std::string written =
      m.call("EXT^%ARCWRITE", file, "Custom routine output", m::by_reference(selection), 0);
  m.close(file);
  if (m::as_integer(written) != selected)
    m.raise(fmt::format("The routine file {} holds {} of the {} customer routines", file, written, selected));
  return Saved::written;
}

std::vector<Command> routine_deletion_commands(m::Frame& m, RoutineSet set) {
  const bool compiled = set == RoutineSet::compiled;
  const std::string sources = compiled ? "KAVU_CRTNS" : "KAVU_MRTNS",
                    objects = compiled ? "KAVU_COBJ" : "KAVU_MOBJ";
  std::vector<Command> commands;
  // A routine's source is .m on this platform, and .M where it came from; both must go.
  for (const auto& [directory, pattern] : {std::pair{sources, "*.M"}, {sources, "*.m"}, {objects, "*.o"}})
    if (const std::string files = instdir::directory(m, directory, pattern); !files.empty())
      commands.push_back(std::move(Command("rm -f --").operand_pattern(files)));
  return commands;
}

bool load_routine_file(m::Frame& m, const std::string& file, RoutineSet set) {
  if (!app::attach_file(m, file, "READ", 5)) return false;
  if (set == RoutineSet::compiled)
    load_archive(m, file, compiled_directory(m), upgrade_compiled);
  else
    load_archive(m, file, instdir::directory(m, "KAVU_MRTNS"), upgrade_routines);
  return true;
}

void write_compile_procedure(m::Frame& m) {
  const std::string procedure = instdir::directory(m, "KAVU_CRTNS", "CRTNS_COMPILE.COM");
  const std::string text = fmt::format(
      "$! Command procedure to compile routines in KAVU$CRTNS\n"
      "$ SET NOVERIFY\n"
      "$ MC :== {}\n"
      "$ SET DEF {}\n"
      "$ @KRXENV 1\n"
      "$ SET DEF {}\n"
      "$ MC *\n"
      "$ EXIT\n"
      "$!\n",
      instdir::directory(m, "KAVU_RTNS", "KAV_COMPILE"), m.local("%DIR").get(), compiled_directory(m));
  if (app::attach_file(m, procedure, "WRITE/NEWV", 2)) {
    m.use(procedure);
    m.print("{}", text);
    m.close(procedure);
  }
}

Command compile_submission() {
  return Command("SUBMIT/LOG=KAVU$CRTNS:COMPILE.LOG/NOPRINT/NOIDENTIFY/DEL KAVU$CRTNS:CRTNS_COMPILE");
}

}  // namespace hostlayer::release::upgrade
