#include "bench/bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "base/text.h"

namespace hostlayer::bench {
namespace {

auto& benchmarks() {
  static std::map<std::string, void (*)()> all;
  return all;
}

void print_line(const std::string& what, double ratio, const std::string& verdict) {
  fmt::print("  {:<76}{:7.2f}  {}\n", what, ratio, verdict);
  std::fflush(stdout);
}

}  // namespace

double best_of(int runs, const std::function<double()>& measure) {
  double best = HUGE_VAL;
  while (runs-- > 0) best = std::min(best, measure());
  return best;
}

Benchmark::Benchmark(const char* name, void (*body)()) { benchmarks().emplace(name, body); }

void report_at_most(const std::string& what, double ratio, double target) {
  print_line(what, ratio, fmt::format("at most {}{}", target, ratio <= target ? "" : "  MISSED"));
}

void report_at_least(const std::string& what, double ratio, double target) {
  print_line(what, ratio, fmt::format("at least {}{}", target, ratio >= target ? "" : "  MISSED"));
}

void report(const std::string& what, double ratio) { print_line(what, ratio, "no target"); }

namespace {

double seconds_of_one_run(Environment& env, const MJob& job) {
  // The start is kept in the output, where the timed code can neither see nor kill it.
  const std::string stamp = "use $principal write !,\"<clock>\",$zut,!";
  const std::string code = join({job.set_up, stamp, job.timed, stamp, "quit", job.labels}, "\n");
  const auto parts = split(env.run(code, job.input), "<clock>");
  return (std::stod(parts.at(2)) - std::stod(parts.at(1))) / 1e6;
}

}  // namespace

double seconds_of(Environment& env, const MJob& job) {
  return best_of(job.runs, [&] { return seconds_of_one_run(env, job); });
}

double ratio_of(Environment& env, const MJob& job, const MJob& baseline) {
  double best_job = HUGE_VAL, best_baseline = HUGE_VAL;
  for (int run = 0; run < std::max(job.runs, baseline.runs); ++run) {
    best_baseline = std::min(best_baseline, seconds_of_one_run(env, baseline));
    best_job = std::min(best_job, seconds_of_one_run(env, job));
  }
  return best_job / best_baseline;
}

double seconds_of(const std::function<void()>& work, int runs) {
  return best_of(runs, [&] {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
}

}  // namespace hostlayer::bench

int main(int count, char** arguments) {
  int status = 0;
  for (const auto& [name, body] : hostlayer::bench::benchmarks()) {
    const auto is_named = [&name = name](const char* word) { return hostlayer::contains(name, word); };
    if (count > 1 && std::none_of(arguments + 1, arguments + count, is_named)) continue;
    fmt::print("{}\n", name);
    try {
      body();
    } catch (const std::exception& error) {
      fmt::print("  FAILED: {}\n", error.what());
      status = 1;
    }
  }
  return status;
}
