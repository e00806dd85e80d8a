// Deferred work for front-end nodes. The host queues an entry in ^%ZQUE: a command with the variables it
// needs, filed under the front-end nodes that are to run it. A runner on a front-end node reads the entry
// from the host through extended references and runs its steps, stamping the start and end of each.
//
//   ^%ZQUE                      the last entry number handed out
//   ^%ZQUE(qn,step)             command|$H queued
//   ^%ZQUE(qn,step,key)         the step's saved variables
//   ^%ZQUE(qn,0,node,step)      $H started|$H ended, or the $ZSTATUS of the error that ended it
//   ^%ZQUE(0,node,DH,qn)        the node's directory: the index of its entries

#include "app/errors.h"
#include "app/session.h"
#include "hostops/messaging/saved_variables.h"

namespace hostlayer::deferred_work {
namespace {

// Under the first subscript 0 stands the index, under the second the stamps.
constexpr int index_subscript = 0;

// Creates the entry, with its first step and the variables that %V names, and leaves its number in %QN.
std::string save_entry(m::Frame& m) {
  const std::string number = m.global("%ZQUE").increment();
  m.local("%QN").set(number);
  m.global("%ZQUE", number, 1).set(m.local("ROU").value() + "|" + m.now().text());
  m.local("%GLO").set("^%ZQUE(%QN,1,");
  saved_variables::save(m);
  return number;
}

void queue_for_every_node(m::Frame& m) {
  const std::string index_key = m.local("DH").value();
  const std::string number = save_entry(m);
  const std::string environment = app::current_environment(m);
  for (const auto& [node, directories] : m.global("%ZDDP", "DDP", environment).children())
    for (const std::string& directory : directories.keys())
      m.global("%ZQUE", index_subscript, node, index_key, number).set(directory);
}

void queue_for_one_node(m::Frame& m) {
  const std::string node = m.local("FEPNAM").value();
  const std::string directory = m.local("FEPDIR").value();
  const std::string index_key = m.local("DH").value();
  const std::string number = save_entry(m);
  m.global("%ZQUE", index_subscript, node, index_key, number).set(directory);
}

// ---- The runner

// The global directory of the host environment, which is also left in HOSTNAME.
std::string host_directory(m::Frame& m) {
  std::string host = m.global("%ZDDP", "HOSTNAME").get();
  if (host.empty()) host = "HOST";
  m.local("HOSTNAME").set(host);
  return host;
}

std::string node_name(m::Frame& m) {
  auto environment = m.local("%DIR").find();
  if (!environment) environment = app::current_environment(m);
  return m::piece(m.global("%ZDDP", "DDP", *environment).get(), "|", 3);
}

// The step's record is command|$H, and the command may hold "|" itself.
std::string command_of(const std::string& record) {
  const size_t bar = record.rfind('|');
  std::string command = bar == std::string::npos ? record : record.substr(0, bar);
  return contains(command, " ") ? command : "D " + command;
}

struct Step {
  std::string host;
  std::string entry;
  std::string number;

  m::Ref stamp(m::Frame& m) const {
    return m.global("%ZQUE", entry, index_subscript, node_name(m), number).in(host);
  }
};

// The next step after %QS, which it sets; nothing after the last.
std::optional<Step> next_step(m::Frame& m) {
  Step step{host_directory(m), m.local("%QN").value(), {}};
  step.number = m.global("%ZQUE", step.entry).in(step.host).key_after(m.local("%QS").value());
  if (step.number.empty()) return std::nullopt;
  m.local("%QS").set(step.number);
  return step;
}

void run_step(m::Frame& m, const Step& step) {
  m.local("%GLO").set("^[" + m::quoted(step.host) + "]%ZQUE(%QN,%QS,");
  saved_variables::restore(m);
  if (m.local("POP").exists()) m.run("^DEVPICK");
  const std::string command = command_of(m.global("%ZQUE", step.entry, step.number).in(step.host).value());
  step.stamp(m).set(m.now().text());
  m.local("%EXT").set(1);
  m.execute(command);
  step.stamp(m).set_piece("|", 2, m.now().text());
}

enum class AfterError { next_step, stop, halt };

AfterError handle_step_error(m::Frame& m, const std::optional<Step>& step, const m::Error& error) {
  if (const auto device = m.local("IO").find()) std::ignore = m.attempt([&] { m.close(*device); });
  const std::string mnemonic = app::error_mnemonic(m);
  if (mnemonic == "FILE_PROTECTION" || mnemonic == "NETWORK_ERROR") {
    if (m.try_open("1", {}, std::chrono::seconds(0))) {
      m.use("1");
      m.write(mnemonic);
      m.close("1");
    }
    return AfterError::halt;
  }
  if (!m.local("%QN").exists() || !m.local("%QS").exists() || !step) return AfterError::stop;
  step->stamp(m).set_piece("|", 2, error.status());
  return AfterError::next_step;
}

void run_entry(m::Frame& m) {
  const m::Ref entry = m.local("%QN");
  if (m.global("%X").exists() && !entry.exists()) {
    const std::string first = m.global("%X").key_after();
    entry.set(first);
    if (!first.empty()) m.global("%X", first).kill();
  }
  if (entry.get().empty()) return;
  m.local("%QS").set(0);
  for (;;) {
    m.kill_all_except({"%QN", "%QS"});
    if (!entry.exists() || !m.local("%QS").exists()) m.halt();
    std::optional<Step> step;
    const auto install = [&] {
      m.hide({"$ztrap"});
      m.set_special("$ztrap", fmt::format("zgoto {}:ZT^%WORKRUN", m.special("$zlevel")));
    };
    const auto error = m.attempt(install, [&] {
      step = next_step(m);
      if (!step) m.halt();
      run_step(m, *step);
    });
    if (!error) continue;
    switch (handle_step_error(m, step, *error)) {
      case AfterError::next_step:
        continue;
      case AfterError::stop:
        return;
      case AfterError::halt:
        m.halt();
    }
  }
}

}  // namespace

M_ENTRY("FEPALL^%WORKADD", queue_for_every_node);
M_ENTRY("FEP^%WORKADD", queue_for_one_node);
M_ENTRY("SAVE^%WORKADD", [](m::Frame& m) { save_entry(m); });
M_ENTRY("^%WORKRUN", run_entry);

}  // namespace hostlayer::deferred_work
