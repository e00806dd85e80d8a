#include "hostops/bgstart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "app/errors.h"
#include "app/oslayer.h"
#include "base/command.h"
#include "base/files.h"
#include "envlib/codeinf.h"
#include "envlib/envpath.h"
#include "hostops/bgstart/handover.h"

namespace hostlayer::bgstart {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto handshake_timeout = 30s;
constexpr int job_timeout_seconds = 60;
constexpr auto dump_timeout = 5s;
// The launcher's formals, which are no variables of the caller's.
const m::Frame::Names launcher_variables{"%bgstartref", "%zparams", "%znoload"};

// Where the value at the start of `text` ends: at the "/" that begins the next qualifier, "/NAME=", or
// that ends the text. Any other "/" is part of the value, which may so be a path.
size_t value_end(std::string_view text) {
  for (size_t slash = text.find('/'); slash != text.npos; slash = text.find('/', slash + 1)) {
    std::string_view rest = text.substr(slash + 1);
    if (rest.empty() || (!take_while(rest, is_letter).empty() && rest.starts_with('='))) return slash;
  }
  return text.size();
}

// The value of "KEY=" in a parameters string; nothing when it is missing or empty.
std::optional<std::string> parameter(std::string_view parameters, std::string_view key) {
  const size_t start = parameters.find(key);
  if (start == parameters.npos) return std::nullopt;
  const std::string_view rest = parameters.substr(start + key.size());
  std::string value(rest.substr(0, value_end(rest)));
  if (value.empty()) return std::nullopt;
  return value;
}

struct JobOutput {
  std::string errors;
  std::string output;
};

// By default the error output goes to a file in the job's directory named after the reference's routine,
// the parent and the time, and the standard output nowhere.
JobOutput job_output(std::string_view reference, std::string_view parameters, const std::string& parent,
                     const m::Horolog& now) {
  const std::string routine = replace_all(before(after(reference, "^"), "("), "%", "_");
  return {parameter(parameters, "ERROR=")
              .value_or(fmt::format("{}_{}_{}_{}.mje", routine, parent, now.day, now.seconds)),
          parameter(parameters, "OUTPUT=").value_or("/dev/null")};
}

// The environment script that every job runs first, as the runtime names it in full.
std::string environment_script(m::Frame& m) {
  std::string script = envpath::kavu(m, "KRXENV");
  if (script.empty()) script = envpath::kavu(m, "DIR", "krxenv");
  return m.intrinsic("$zparse", script, "", "", "", "NO_CONCEAL");
}

// Creates the startup file, which the runtime runs as a shell script before the job starts. Two parents
// whose process ids begin alike may start jobs in the same second, so a name that is taken gets a number.
std::string create_startup_file(const std::string& name, const Command& command) {
  for (int number = 1;; ++number) {
    const std::string path = number == 1 ? name : fmt::format("{}_{}", name, number);
    const FileDescriptor file = FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL, 0700);
    if (!file && errno == EEXIST && number < 100) continue;
    if (!file || ::fchmod(file.get(), 0700) != 0 || !write_all(file.get(), command.text() + "\n"))
      throw_system_error("Cannot write the startup file " + path);
    return path;
  }
}

void remove_file(const std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
}

// A JOB parameter is a string literal, in which no quoting can carry a control character.
std::string job_parameter(std::string_view value) {
  if (std::ranges::any_of(value, is_control))
    throw std::invalid_argument(
        fmt::format("A job's file name holds a control character: {}", m::literal(value)));
  return m::quoted(value);
}

// Writes BGSTARTERR<$JOB>.ERR in the home directory, for its owner's eyes only: the heading, the error,
// the search paths, ZSHOW of `zshow_codes` and, if asked, all variables. Nothing when it does not open.
void write_error_dump(m::Frame& m, const std::vector<std::string>& heading, std::string_view zshow_codes,
                      bool with_variables) {
  const std::string path = envpath::home(m, "BGSTARTERR" + m.special("$job") + ".ERR");
  if (!m.try_open(path, new_private_file(), dump_timeout)) return;
  m.use(path);
  for (const std::string& line : heading) m.write(line, m::newline);
  m.write(m.special("$zstatus"), m::newline, m::newline);
  m.write("$ZROUTINES = ", m.special("$zroutines"), m::newline, m::newline);
  m.write("$ZGBLDIR = ", m.special("$zgbldir"), m::newline, m::newline);
  m.write("ZSHOW - ", m::newline);
  m.zshow(zshow_codes);
  if (with_variables) {
    m.write(m::newline, "ZWRITE - ", m::newline);
    m.zwrite_all();
  }
  m.close(path);
}

void log_error(m::Frame& m) {
  if (codeinf::routine_exists(m, "FAULTLOG")) app::log_runtime_error(m);
}

// One start of a job, from the parent's side.
class Launch {
 public:
  Launch(m::Frame& m, std::string reference, bool hand_over)
      : m_(m),
        reference_(std::move(reference)),
        hand_over_(hand_over),
        parent_(m.special("$job")),
        handshake_(m.local("JOBB", parent_)) {}

  bool run(std::string_view parameters);
  // After a runtime error: removes what has been made, and releases the lock.
  void abandon();

 private:
  bool write_variables();
  bool issue_job(const JobOutput& output);
  bool await_takeover();
  bool has_taken_over() const;
  void remove_files();
  void lock(std::chrono::seconds timeout);
  void unlock();

  m::Frame& m_;
  const std::string reference_;
  const bool hand_over_;
  const std::string parent_;
  const m::Ref handshake_;
  std::string startup_file_;
  std::string handover_file_;
  bool locked_ = false;
};

bool Launch::run(std::string_view parameters) {
  const m::Horolog now = m_.now();
  const std::string directory = as_prefix(m_.special("$zdirectory"));
  startup_file_ = create_startup_file(fmt::format("{}JOB.{}{}", directory, parent_.substr(0, 5), now.seconds),
                                      Command(environment_script(m_)));
  const JobOutput output = job_output(reference_, parameters, parent_, now);

  lock(handshake_timeout);
  if (locked_ && (!hand_over_ || write_variables()) && issue_job(output)) return await_takeover();
  remove_files();
  unlock();
  return false;
}

bool Launch::write_variables() {
  m_.local("ER").set(0);
  const m::Horolog now = m_.now();
  handover_file_ = envpath::home(m_, fmt::format("JOB.TMP_{}{}_ZWR", parent_, now.seconds));
  if (write_handover(m_, handover_file_, launcher_variables)) return true;
  m_.local("ER").set(1);
  handover_file_.clear();
  return false;
}

bool Launch::issue_job(const JobOutput& output) {
  const std::string argument =
      fmt::format("NEWJOB^%BGSTART({},{},{},{}):(STARTUP={}:ERROR={}:OUTPUT={}):{}", m::literal(reference_),
                  m::literal(startup_file_), m::literal(handover_file_), m::literal(parent_),
                  job_parameter(startup_file_), job_parameter(output.errors), job_parameter(output.output),
                  job_timeout_seconds);
  if (m::is_true(m_.call("job^%BGSTART", argument))) return true;
  log_error(m_);
  write_error_dump(m_, {"Error encountered in JOB Command -"}, "*", false);
  return false;
}

// The job removes the startup file and then the hand-over file, under the lock. So whenever the parent
// holds the lock, they tell whether the job has not come in yet, has taken over, or has failed to.
bool Launch::await_takeover() {
  unlock();
  m_.hang(1s);
  const auto deadline = Clock::now() + handshake_timeout;
  for (;;) {
    lock(std::chrono::ceil<std::chrono::seconds>(std::max(deadline - Clock::now(), Clock::duration(0))));
    if (!locked_) return false;  // The job holds the lock still, so it has come in and runs on.
    const bool has_come_in = !file_exists(startup_file_);
    if (has_come_in || Clock::now() >= deadline) {
      const bool taken_over = has_come_in && has_taken_over();
      if (!taken_over) remove_files();
      unlock();
      return taken_over;
    }
    unlock();
    m_.hang(100ms);
  }
}

bool Launch::has_taken_over() const { return handover_file_.empty() || !file_exists(handover_file_); }

// Without its files, a job that comes in late halts before it runs anything.
void Launch::remove_files() {
  remove_file(startup_file_);
  remove_file(handover_file_);
}

void Launch::lock(std::chrono::seconds timeout) { locked_ = handshake_.try_lock(timeout); }

void Launch::unlock() {
  if (locked_) handshake_.unlock();
  locked_ = false;
}

void Launch::abandon() {
  log_error(m_);
  if (!handover_file_.empty()) m_.close(handover_file_);
  remove_files();
  unlock();
}

// The job's side: takes over, prepares its session, connects to the database and runs the reference.
void take_over(m::Frame& m, const std::string& startup_file, const std::string& handover_file,
               const std::string& parent) {
  const m::Ref handshake = m.local("JOBB", parent);
  handshake.lock();
  if (::unlink(startup_file.c_str()) != 0)
    throw_system_error("This job's start was given up, or its startup file is missing: " + startup_file);
  if (!handover_file.empty()) restore_handover(m, handover_file);
  handshake.unlock();
  for (const char* name : {"%bgstartf1", "%bgstartf2", "%proclst"}) m.local(name).kill();
}

// True when the connection failed, with the reason.
std::optional<std::string> connect_database(m::Frame& m) {
  if (app::translate(m, "KAVU_DB") != "ORACLE") return std::nullopt;
  const std::string settings = app::translate(m, "KAVU_DB_INI");
  if (settings.empty()) return std::nullopt;
  return m.scope([&]() -> std::optional<std::string> {
    m.hide({"ER", "INIPATH", "RM"});
    m.local("INIPATH").set(settings);
    if (!m::is_true(m.call("DBCNCT^%SQLLINK", settings, m::by_reference("index"), m::by_reference("RM"))))
      return std::nullopt;
    return m.local("RM").get();
  });
}

}  // namespace

bool start_job(m::Frame& m, const std::string& reference, const std::string& parameters, bool hand_over) {
  m.hang(1s);  // Keeps two calls of one process out of one second, which names the files.
  if (!contains(reference, "^")) return false;
  Launch launch(m, reference, hand_over);
  bool started = false;
  if (app::attempt(
          m, [&] { started = launch.run(parameters); }, "ERROR^%BGSTART")) {
    launch.abandon();
    return false;
  }
  return started;
}

M_ENTRY("^%BGSTART",
        [](m::Frame& m, const std::string& reference, const std::string& parameters, bool without_variables) {
          return start_job(m, reference, parameters, !without_variables);
        });

M_ENTRY("NEWJOB^%BGSTART", [](m::Frame& m, const std::string& reference, const std::string& startup_file,
                              const std::string& handover_file, const std::string& parent) {
  take_over(m, startup_file, handover_file, parent);
  if (codeinf::routine_exists(m, "SESSPREP")) m.run("NOISO^SESSPREP");
  if (const auto failure = connect_database(m)) {
    m.set_special("$zstatus", "Error connecting to Oracle " + *failure);
    m.go_to("NEWJOBER^%BGSTART");
  }
  m.run_indirect(reference);
});

M_ENTRY("NEWJOBER^%BGSTART", [](m::Frame& m) {
  log_error(m);
  write_error_dump(m, {"Error encountered during ^%BGSTART -", m.local("%bgstartref").get()}, "S", true);
  m.halt();
});

}  // namespace hostlayer::bgstart
