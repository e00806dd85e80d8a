// The site's functions of hostbridge, as their stand-ins do them.

#include <signal.h>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using SiteFunctions = InEnvironment;

TEST_F(SiteFunctions, SleepTakesSecondsWithAFraction) {
  const auto microseconds = [&](const std::string& seconds) {
    return std::stol(env.value_of("$$slept^SLEPT(" + seconds + ")"));
  };
  env.add_routine("SLEPT", "quit\n@slept(s) new t set t=$zut do &hostbridge.extsleep(s) quit $zut-t");
  EXPECT_GE(microseconds("0.3"), 300'000);
  EXPECT_LT(microseconds("0.3"), 2'000'000);
  EXPECT_LT(microseconds("-5"), 100'000);
  EXPECT_LT(microseconds("\"\""), 100'000);
}

TEST_F(SiteFunctions, SignalsOneProcessAndNeverAGroup) {
  Process target = env.start("for  hang 1");
  env.run("do &hostbridge.sendsig(0,15),&hostbridge.sendsig(-" + std::to_string(target.pid()) + ",15)");
  env.run("do &hostbridge.sendsig(" + std::to_string(target.pid()) + ",9)");
  EXPECT_EQ(target.finish().status, 128 + SIGKILL);

  Process server = env.start("for  hang 1");
  env.run("do &hostbridge.sendsvsig(" + std::to_string(server.pid()) + ")");
  EXPECT_NE(server.finish().status, 0);
}

}  // namespace
}  // namespace hostlayer::test
