// A global directory of three regions: DEFAULT, SECOND (the globals B*) and FAR (C*), whose file is on
// another node.
#pragma once

#include <fmt/core.h>

#include <stdexcept>

#include "tests/support/environment.h"

namespace hostlayer::test {

inline void add_regions(Environment& env) {
  env.write("gbls/regions.gde", fmt::format("add -segment SECOND -file_name={0}/second.dat\n"
                                            "add -region SECOND -dynamic_segment=SECOND\n"
                                            "add -name B* -region=SECOND\n"
                                            "add -segment FAR -file_name=othernode::{0}/far.dat\n"
                                            "add -region FAR -dynamic_segment=FAR\n"
                                            "add -name C* -region=FAR\n"
                                            "exit\n",
                                            env.path("gbls")));
  // GDE is one of the runtime's own routines, which the environment's routine path leaves out.
  const Outcome made = env.shell(R"(utilities=$gtm_dist
      for library in "$gtm_dist"/lib*util.so; do [ ! -f "$library" ] || utilities=$library; done
      gtmroutines=$utilities "$gtm_dist/mumps" -run GDE <gbls/regions.gde && "$gtm_dist/mupip" create -region=SECOND)");
  if (made.status != 0) throw std::runtime_error("Cannot add the regions: " + made.out + made.err);
}

}  // namespace hostlayer::test
