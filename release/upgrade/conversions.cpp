#include "release/upgrade/conversions.h"

#include <chrono>

#include "app/session.h"

namespace hostlayer::release::upgrade {
namespace {

using namespace std::chrono_literals;

// A line of progress: a new line, the text and, when `timed`, the time.
void progress(m::Frame& m, std::string_view text, bool timed = true) {
  m.write(m::newline, text);
  if (timed) app::write_current_time(m);
}

// Lists the names of the "PRD" library's screens (2) or reports (5) in ^TEMP($J) for a compiler.
void list_for_compiler(m::Frame& m, int kind) {
  const m::Ref list = m.global("TEMP", m.special("$job"));
  list.kill();
  for (const auto& [name, definition] : m.global("DBTBL", "PRD", kind).children())
    if (!definition(-3).exists()) list(name).set("");
}

}  // namespace

std::optional<BackupLogEntry> log_backup_start(m::Frame& m) {
  const m::Horolog now = m.now();
  const std::string day = m::piece(now.text(), ",", 1);
  const m::Ref counter = m.global("SYSLOG", day);
  if (!counter.try_lock(5s)) return std::nullopt;
  if (!counter.has_value()) counter.set(0);
  BackupLogEntry entry{day, counter.get()};
  counter.increment();
  counter.unlock();
  m.global("SYSLOG", day, entry.sequence)
      .set(fmt::format("{}|{}|BACKUP|{}|", m.local("%UID").get(), m.local("TLO").get(), now.seconds));
  return entry;
}

void log_backup_end(m::Frame& m, const BackupLogEntry& entry) {
  m.global("SYSLOG", entry.day, entry.sequence).set_piece("|", 5, m.now().seconds);
}

void compile_accrual_programs(m::Frame& m) {
  progress(m, "Recompiling accrual programs.  Check error log for compile problems. ...");
  m.local("%MCP").set(m.global("CUVAR", "%MCP").get());
  m.local("%CRCD").set(m.global("CUVAR", "%CRCD").get());
  const m::Ref types = m.global("MLT");
  for (std::string type = types.key_after(1); !type.empty(); type = types.key_after(type)) {
    m.local("ER").set(0);
    m.run("ACCRBLD^ACCRBLD", type);
    if (m.local("ER").is_true())
      progress(m, type + " NOT COMPILED -" + m.local("RM").get(), false);
    else
      progress(m, type + " compiled - routine " + m.local("PGM").get() + " at ");
  }
}

void compile_fee_plans(m::Frame& m) {
  m.local("%UID").set(1);
  m.local("%LIBS").set("PRD");
  for (const std::string& plan : m.global("UTBL", "FEEPLN").keys()) {
    m.local("FEEPLN").set(plan);
    m.run("^PLANBLD");
    progress(m, plan + " compiled - routine " + m.local("PGM").get() + " at ");
  }
  progress(m, "Service fee plans compiled at ");
}

bool has_protection_definitions(m::Frame& m) {
  return m.global("DBTBL", "SYSDEV", 14).exists() || m.global("DBTBL", "PRD", 14).exists();
}

void compile_protection_programs(m::Frame& m) {
  for (const char* library : {"PRD", "SYSDEV"})
    for (const std::string& file : m.global("DBTBL", library, 14).keys()) m.run("BUILD^DFGUARD", file);
}

void compile_screens_and_reports(m::Frame& m) {
  m.scope([&] {
    m.hide({"ER", "%LIBS", "%UID", "%TO"});
    progress(m, "Now recompiling screens and reports in PRD library at ");
    progress(m, "Screens:", false);
    m.local("%LIBS").set("PRD");
    m.local("%UID").set(1);
    m.local("%TO").set(99);
    m.global("DBTBL", "PRD", 0, "L").set(2);
    list_for_compiler(m, 2);
    m.run("EXT^DFSCRBLD");
    progress(m, "Screens completed at ");
    progress(m, "Reports:", false);
    list_for_compiler(m, 5);
    m.run("EXT^DFRPTBLD");
    progress(m, "Reports completed at ");
  });
}

void run_integrity_checks(m::Frame& m) {
  struct Check {
    const char* program;
    const char* starting;
    const char* done;
  };
  static constexpr Check checks[] = {
      {"^CREDCHK", "Now running loan integrity at ", "Loan integrity done at "},
      {"XCLS^SAVCHK", "Now running deposit integrity at ", "Deposit integrity done at "},
      {"XCLS^CUSTCHK", "Now running CIF integrity at ", "CIF integrity done at "},
  };
  m.global("XBAD").kill();
  for (const Check& check : checks) {
    progress(m, check.starting);
    m.local("%EXT").set(1);
    m.run(check.program);
    progress(m, check.done);
  }
}

}  // namespace hostlayer::release::upgrade
