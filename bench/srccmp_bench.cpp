#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// The seconds that a whole-text comparison of two directories of that many routines takes; every
// tenth routine differs.
double comparison_of(int routines) {
  Environment env;
  for (int number = 0; number < routines; ++number)
    for (const char* directory : {"one", "two"})
      env.write(
          fmt::format("{}/R{:05}.m", directory, number),
          fmt::format("R{:05}\t;;QNT - routine\n\t;;QNT - 01/02/2020 10:00 (1) - JOE\n\tset x={}\n\tquit\n",
                      number, number % 10 == 0 ? directory : "1"));
  return seconds_of(env, {.timed = "do ^%SRCCMP", .input = "one\ntwo\nN\nN\n*\n\nrep.txt\n\n"});
}

}  // namespace

BENCHMARK(srccmp_directories) {
  const double few = comparison_of(400);
  report_at_most("%SRCCMP of 4,000 routines / of 400", comparison_of(4'000) / few, 12);
}

}  // namespace hostlayer::bench
