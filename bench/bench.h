// Each benchmark measures the product and a baseline in the same run, and reports their ratio.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

#include "tests/support/environment.h"

namespace hostlayer::bench {

using test::Environment;

struct Benchmark {
  Benchmark(const char* name, void (*body)());
};

// These print one line each, and say whether the target is met.
void report_at_most(const std::string& what, double ratio, double target);
void report_at_least(const std::string& what, double ratio, double target);
void report(const std::string& what, double ratio);

// The seconds that the M lines `timed` take in a new process, after the lines `set_up`; the best of
// several runs. `labels` are further lines of the routine, for the others to call.
struct MJob {
  std::string set_up;
  std::string timed;
  std::string labels;
  std::string input;
  int runs = 3;
};
double seconds_of(Environment& env, const MJob& job);

// The best time of `job` over the best of `baseline`. Their runs take turns, so that both meet the
// machine's load as it comes and goes.
double ratio_of(Environment& env, const MJob& job, const MJob& baseline);

// The same for a piece of C++.
double seconds_of(const std::function<void()>& work, int runs = 3);

// The least of the figures that `runs` measurements give.
double best_of(int runs, const std::function<double()>& measure);

}  // namespace hostlayer::bench

#define BENCHMARK(name)                                                     \
  static void name();                                                       \
  static const ::hostlayer::bench::Benchmark name##_benchmark(#name, name); \
  static void name()
