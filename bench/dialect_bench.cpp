#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// Lines of the old dialect with something for every rule.
constexpr std::string_view old_lines[] = {
    "\tS $ZT=\"ERR\" U 0:(0:\"S\") R X U IO:(80:\"A\")",
    "\tO FILE:(\"RF\":5) U FILE:80 W $ZE",
    "\tS Y=$ZF(\"FREEBLOCKS\",DEV),N=$ZN,Z=$ZF(\"ODD\",1)",
    "\tB 0 W \"HI\" B 1 I %SYS=\"VAX\" D ^%ZZ",
    "\tS X=^[DIR]GLB ZL X",
    "\tQ",
};

// The seconds that %DIALECT takes over one routine of this source, restored before each run.
double conversion_seconds(Environment& env, const std::string& source) {
  env.write("mrtns/BIG.txt", source);
  env.add_routine("%PICKRTN", "@%PICKRTN set %ZR=1,%ZR(\"BIG\")=\"mrtns/\" quit");
  return seconds_of(
      env, {.set_up = "zsystem \"cp mrtns/BIG.txt mrtns/BIG.m\"", .timed = "do ^%DIALECT", .runs = 5});
}

std::string routine_of_lines(int count) {
  std::string source = "BIG\t; Many lines\n";
  for (int i = 0; i < count; ++i) source += std::string(old_lines[i % std::size(old_lines)]) + "\n";
  return source;
}

std::string routine_of_one_line(size_t length) {
  std::string line = "\t";
  for (size_t i = 0; line.size() < length; ++i) line += std::string(old_lines[i % 4].substr(1)) + " ";
  return "BIG\t; One long line\n" + line + "\n";
}

}  // namespace

BENCHMARK(dialect_growth) {
  Environment env;
  report_at_most(
      "converting a routine of 20,000 lines / of 2,000",
      conversion_seconds(env, routine_of_lines(20'000)) / conversion_seconds(env, routine_of_lines(2'000)),
      12);
  report_at_most("converting a line of 1,000,000 characters / of 100,000",
                 conversion_seconds(env, routine_of_one_line(1'000'000)) /
                     conversion_seconds(env, routine_of_one_line(100'000)),
                 12);
}

}  // namespace hostlayer::bench
