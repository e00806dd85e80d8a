// Waiting, for the application's sleeper.

#include <time.h>

#include <cerrno>
#include <cmath>

#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"

// Returns after `seconds`, which may have a fraction. The runtime's timers do not cut the wait short.
extern "C" void extsleep(int, xc_double_t* seconds) {
  constexpr double longest = 366.0 * 24 * 3600;
  if (seconds == nullptr || !(hostbridge::get(seconds) > 0)) return;
  const double wait = std::fmin(hostbridge::get(seconds), longest);
  timespec until;
  ::clock_gettime(CLOCK_MONOTONIC, &until);
  const double whole = std::floor(wait);
  until.tv_sec += static_cast<time_t>(whole);
  until.tv_nsec += static_cast<long>((wait - whole) * 1e9);
  if (until.tv_nsec >= 1'000'000'000) {
    until.tv_sec += 1;
    until.tv_nsec -= 1'000'000'000;
  }
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
