#include "bench/bench.h"

namespace hostlayer::bench {

BENCHMARK(srcread_directory) {
  Environment env;
  // 34,000 routines of 20 lines, whose lines start with a blank, as many sites write them.
  constexpr int routines = 34'000;
  std::string body;
  for (int line = 1; line <= 18; ++line) body += fmt::format(" set x={0},y=x*{0} write:y>1E9 x,!\n", line);
  for (int number = 0; number < routines; ++number)
    env.write(fmt::format("many/R{:05}.m", number),
              fmt::format("R{:05} ; routine\n{}L1 quit\n", number, body));
  const std::string directory = env.path("many") + "/";
  // The directory comes first in the search path.
  const std::string set_up =
      fmt::format(R"(set d="{}",$zroutines=d_" "_$zroutines kill ^TMP($job))", directory);
  const MJob loader{
      .set_up = set_up,
      .timed = R"(for i=0:1:33999 set r="R"_$translate($justify(i,5)," ","0") do ^%SRCREAD(r,"^TMP($J"))",
      .runs = 5};
  const MJob loop{.set_up = set_up,
                  .timed = R"(for i=0:1:33999 set r="R"_$translate($justify(i,5)," ","0") do read)",
                  .labels = R"(@read new f,n,l kill ^TMP($job) set f=d_r_".m" open f:readonly use f
                    for n=1:1 read l quit:$zeof  set ^TMP($job,n)=l
                    use $principal close f quit)",
                  .runs = 5};
  report_at_most("%SRCREAD of every routine of a 34,000-routine directory / an M loop of OPEN and READ",
                 ratio_of(env, loader, loop), 1);
}

}  // namespace hostlayer::bench
