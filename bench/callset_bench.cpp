#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// The seconds that %CALLSET takes over a chain of routines, each of which calls the next.
double closure_of_chain(int length) {
  Environment env;
  for (int number = 0; number < length; ++number)
    env.write(fmt::format("chain/C{:05}.m", number),
              fmt::format("C{:05}\t; link {}\n\tset x=1 do ^C{:05} quit\n", number, number, number + 1));
  return seconds_of(env, {.set_up = fmt::format("set $zroutines=$zroutines_\" {}\"", env.path("chain")),
                          .timed = R"(kill %ZI set RTNS("C00000")="" do ^%CALLSET(.RTNS))"});
}

}  // namespace

BENCHMARK(callset_chain) {
  const double short_chain = closure_of_chain(500);
  report_at_most("%CALLSET over a chain of 5,000 routines / of 500", closure_of_chain(5'000) / short_chain,
                 12);
}

}  // namespace hostlayer::bench
