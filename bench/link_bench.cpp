#include "bench/bench.h"

namespace hostlayer::bench {

BENCHMARK(link_calls) {
  Environment env;
  env.add_probe();
  env.add_routine("EMPTY", "quit\n@nothing() quit \"\"\n@path(PATH,FILE) quit \"\"");
  const auto million = [&](const std::string& call) -> MJob {
    return {.timed = "for i=1:1:1000000 set x=" + call, .runs = 9};
  };
  const MJob empty = million("$$nothing^EMPTY()");
  const auto per_empty = [&](const MJob& job) { return ratio_of(env, job, empty); };
  report_at_most("pure function / empty extrinsic", per_empty(million("$$nothing^PROBE()")), 2);
  report("a bare external call returning a string / empty extrinsic", per_empty(million("$$bare^PROBE()")));
  const MJob empty_path = million(R"($$path^EMPTY("/usr/app/","data.m"))");
  report_at_most("$$BLDPATH^%ENVPATH / an empty extrinsic with the same arguments",
                 ratio_of(env, million(R"($$BLDPATH^%ENVPATH("/usr/app/","data.m"))"), empty_path), 2);
  report("the bare call with the same arguments and label / that extrinsic",
         ratio_of(env, million(R"($$barePath^PROBE("/usr/app/","data.m"))"), empty_path));
  report("the same bare call returning nothing / that extrinsic",
         ratio_of(env, million(R"($$nonePath^PROBE("/usr/app/","data.m"))"), empty_path));
  report("entry with a frame / empty extrinsic", per_empty(million("$$requests^PROBE(0)")));
  report_at_most("request from C++ to M / empty extrinsic",
                 per_empty({.timed = "do requests^PROBE(1000000)", .runs = 9}), 4);
}

BENCHMARK(link_memory) {
  Environment env;
  env.add_probe();
  const auto growth = [&](const std::string& code) {
    const auto peak = [&](int calls) {
      const auto outcome = env.try_run(fmt::format(R"(for i=1:1:{} do call
          quit
          @call new $ztrap set $ztrap="set $ecode="""" zgoto "_($zlevel-1) do execute^PROBE("{}") quit)",
                                                   calls, code));
      if (outcome.status != 0) throw std::runtime_error(outcome.err);
      return static_cast<double>(outcome.peak_kilobytes);
    };
    return peak(1'000'000) / peak(100'000);
  };
  report_at_most("peak memory, 1,000,000 calls / 100,000", growth("quit"), 1.1);
  report_at_most("the same, each call abandoned by an error", growth("write undefined"), 1.1);
}

BENCHMARK(link_start_up) {
  Environment env;
  env.add_routine("BARE", "quit");
  env.add_routine("ENTRY", "if $$CDIR^%ENVPATH()");
  const auto starts = [&](const std::string& arguments) {
    return seconds_of([&] { env.shell("for i in $(seq 100); do mumps -run " + arguments + "; done"); }, 5);
  };
  report_at_most("PROCBOOT and one C++ entry / the bare runtime", starts("PROCBOOT ^ENTRY") / starts("BARE"),
                 3);
}

}  // namespace hostlayer::bench
