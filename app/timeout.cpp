#include "app/timeout.h"

namespace hostlayer::app {

std::chrono::seconds default_read_timeout(m::Frame& m) {
  return std::chrono::seconds(m::as_integer(m.call("TODFT^%FETCHLN")));
}

void after_read_timeout(m::Frame& m, const std::string& flag) { m.run("TIMEOUT^%FETCHLN", flag); }

}  // namespace hostlayer::app
