#include "app/errors.h"

namespace hostlayer::app {

void report_failure(m::Frame& m, const std::string& message) {
  m.local("ER").set(1);
  m.local("RM").set(message);
}

bool has_failed(m::Frame& m) { return m.local("ER").is_true(); }

void trap_errors_to(m::Frame& m, std::string_view label) {
  if (m::is_true(m.call("NEW^%ERRHOOK"))) m.hide({"$ztrap"});
  m.set_indirect(m.call("SET^%ERRHOOK", label));
}

std::optional<m::Error> attempt(m::Frame& m, const m::Frame::Block& block, std::string_view label) {
  const auto install = [&] {
    m.hide({"$ztrap"});  // Whatever %ERRHOOK would say: this trap must not outlive the scope.
    trap_errors_to(m, label);
  };
  return m.attempt(install, block);
}

std::string error_mnemonic(m::Frame& m) { return m.call("ETLOC^%ERRHOOK"); }

void log_runtime_error(m::Frame& m) { m.run("ZE^FAULTLOG"); }

void log_application_error(m::Frame& m, const std::string& key) {
  m.local("ER").set(1);
  m.local("ET").set(key);
  m.run("^FAULTLOG");
}

}  // namespace hostlayer::app
