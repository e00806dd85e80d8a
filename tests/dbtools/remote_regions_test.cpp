// The tools that look at every region, in a global directory with a region on another node, whose file
// the runtime will not name.

#include "tests/dbtools/regions.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class RemoteRegion : public InEnvironment {
 protected:
  RemoteRegion() { add_regions(env); }
};

TEST_F(RemoteRegion, IsToldApartAndNeitherMeasuredNorJudged) {
  EXPECT_EQ(env.value_of(R"($$REGCK^%TIMERS("FAR")_REMOTE_(FILE="")_$data(DSP)_$$GVACCUM^%TIMERS("FAR"))"),
            "1111");
  EXPECT_EQ(env.value_of(R"($$REGCK^%TIMERS("SECOND")_FILE)"), "0" + env.path("gbls/second.dat"));
  const std::string shown = env.run(R"(set ^UTBL("FREEB","FAR")=10,^NOSIGNON("FAR")="kept",%REST=1
                                       do ^%SPACEGD write ^NOSIGNON("FAR"),!)");
  EXPECT_THAT(shown, testing::ContainsRegex("\nFAR {22}0  \\+ {10}0  = {10}0   \x0ex\x0f {9}10\n"));
  EXPECT_THAT(shown, EndsWith("kept\n"));
  const std::string report = env.run("do ^%BLOCKRPT");
  EXPECT_THAT(report, testing::ContainsRegex("\nFAR\n   \n {39} +0 +Remote +Remote +0.0%\n"));
  EXPECT_THAT(report, HasSubstr("\nSECOND\n   " + env.path("gbls/second.dat") + "\n"));
}

}  // namespace
}  // namespace hostlayer::test
