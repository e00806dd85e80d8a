#include "bench/bench.h"

namespace hostlayer::bench {

// Screens are built from these strings, many to a screen, so their cost beside plain M matters.
BENCHMARK(screen_strings) {
  Environment env;
  env.add_routine("PLAIN", R"(quit
      @cup(x,y) quit $char(27)_"["_y_";"_x_"H"
      @cupxy(x,y) write $char(27)_"["_y_";"_x_"H" set $x=x-1,$y=y-1 quit "")");
  const auto hundred_thousand = [&](const std::string& call) {
    return seconds_of(env, {.set_up = "open \"/dev/null\" use \"/dev/null\":nowrap",
                            .timed = "for i=1:1:100000 set x=" + call,
                            .runs = 5});
  };
  report("CUP / an M extrinsic that builds it",
         hundred_thousand("$$CUP^%SCRNESC(i#80,5)") / hundred_thousand("$$cup^PLAIN(i#80,5)"));
  report("CUPXY / an M extrinsic that writes it and sets $X and $Y",
         hundred_thousand("$$CUPXY^%SCRNESC(i#80,5)") / hundred_thousand("$$cupxy^PLAIN(i#80,5)"));
}

}  // namespace hostlayer::bench
