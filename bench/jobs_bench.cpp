#include "base/text.h"
#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// Sets `nodes` nodes of a few variables, as an application's session holds them.
std::string variables(int nodes) {
  return fmt::format(R"(for i=1:1:{} set V(i\100,i)="value "_i,W(i)=i/7
                        set S="caller"_$char(9)_"text")",
                     nodes / 2);
}

// The microseconds that the code writes as the last line of its output; the best of five runs.
double best_microseconds(Environment& env, const std::string& code) {
  return best_of(5, [&] { return std::stod(split_lines(env.run(code)).back()); });
}

// From the call to the moment the job's entry begins, less the launcher's first second.
double job_hand_over(Environment& env, int nodes) {
  return best_microseconds(env, fmt::format(R"(kill ^STARTED
      {}
      set start=$zut
      if '$$^%BGSTART("started^BENCHJOB") write "The job did not start",! halt
      for  quit:$data(^STARTED)  hang .01
      write ^STARTED-start-1000000,!)",
                                            variables(nodes)));
}

// The same variables through ZWRITE to a file and back by READ and SET @, in one process.
double zwrite_and_read(Environment& env, int nodes) {
  return best_microseconds(env, fmt::format(R"({}
      set start=$zut,file="handed"
      open file:(newversion:recordsize=1048576) use file zwrite  close file
      kill (start,file)
      open file:(readonly:recordsize=1048576) use file
      for  read line quit:$zeof  set @line
      close file use $principal
      write $zut-start,!)",
                                            variables(nodes)));
}

}  // namespace

BENCHMARK(jobs_hand_over) {
  Environment env;
  env.add_routine("BENCHJOB", R"(quit
      @started set ^STARTED=$zut quit)");
  const double ours = job_hand_over(env, 100'000);
  report_at_most("job taking over 100,000 nodes / ZWRITE, READ and SET @",
                 ours / zwrite_and_read(env, 100'000), 2);
  report_at_most("job taking over 200,000 nodes / 100,000", job_hand_over(env, 200'000) / ours, 2.2);
}

}  // namespace hostlayer::bench
