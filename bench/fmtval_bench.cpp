#include "bench/bench.h"

namespace hostlayer::bench {

BENCHMARK(fmtval_number) {
  Environment env;
  const auto hundred_thousand = [&](const std::string& call) {
    return seconds_of(env, {.timed = "for i=1:1:100000 set x=" + call,
                            .labels = "@fnumber(v,dec) quit $fnumber(v,\",\",dec)",
                            .runs = 5});
  };
  const double baseline = hundred_thousand("$$fnumber(i*1.5,2)");
  report_at_most("$$NUM^%FMTVAL with a grouping mask / an extrinsic that calls $FNUMBER",
                 hundred_thousand("$$NUM^%FMTVAL(i*1.5,2,\".,\")") / baseline, 10);
  report("$$NUM^%FMTVAL with lakh grouping / the same",
         hundred_thousand("$$NUM^%FMTVAL(i*1.5,2,\".,  1\")") / baseline);
}

}  // namespace hostlayer::bench
