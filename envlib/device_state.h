// What the runtime's device list, ZSHOW "D", says of one device.
#pragma once

#include <string>
#include <string_view>

#include "mframe/frame.h"

namespace hostlayer {

struct DeviceState {
  std::string name;
  std::string line;  // "/dev/pts/0 OPEN TERMINAL NOPAST NOESCA ...", or empty when it is not open.

  // Whether the line holds the word, such as "NOWRAP".
  bool shows(std::string_view word) const;
};

DeviceState device_state(m::Frame& m, const std::string& device);

}  // namespace hostlayer
