#include "app/session.h"

namespace hostlayer::app {

std::string current_environment(m::Frame& m) {
  m.run("INT^%CURENV");
  return m.local("%DIR").value();
}

std::string date_text(m::Frame& m, const m::Value& day) { return m.call("^%CALTEXT", day); }

std::string time_text(m::Frame& m, const m::Value& seconds) {
  m.local("%TN").set(seconds);
  m.run("^CLKSHOW");
  return m.local("%TS").value();
}

std::string current_time_text(m::Frame& m) {
  m.run("INT^%NOWTIME");
  return m.local("%TIM").value();
}

void write_current_time(m::Frame& m) { m.run("^%NOWTIME"); }

}  // namespace hostlayer::app
