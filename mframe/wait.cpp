#include "mframe/wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "base/files.h"

namespace hostlayer::m {

bool wait_until_ready(Frame& m, int descriptor, short events,
                      std::optional<std::chrono::milliseconds> timeout) {
  using namespace std::chrono;
  const auto deadline = timeout ? steady_clock::now() + *timeout : steady_clock::time_point::max();
  for (;;) {
    // A signal ends the poll, unless it came just before it; the limit covers that.
    const auto slice = std::clamp(ceil<milliseconds>(deadline - steady_clock::now()), 0ms, 1000ms);
    pollfd watched{descriptor, events, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(slice.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) throw_system_error("Cannot wait");
    m.check_interrupts();
    if (steady_clock::now() >= deadline) return false;
  }
}

}  // namespace hostlayer::m
