// %TIMERS as a benchmark calls it, against the statistics of a real database.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Timers = InEnvironment;

TEST_F(Timers, FormatsHundredthsAndTakesDifferencesOfLists) {
  expect_values({{"$$TIME^%TIMERS(0)", "00:00:00:00"},
                 {"$$TIME^%TIMERS(4500123)", "12:30:01:23"},
                 {"$$TIME^%TIMERS(8640000)", "24:00:00:00"},
                 {"$$TIME^%TIMERS(360000000)", "10:00:00:00"},
                 {R"($$NET^%TIMERS("10,20","3,4")_"/"_z_"/"_I)", "10,20/7,16/2"},
                 {R"($$PROC^%TIMERS(1,"5,7")_"/"_z_"/"_Z)", "-5/7,16/kept"},
                 {R"($$PROC^%TIMERS(1,",,")_$$PROC^%TIMERS(1,"")_$$PROC^%TIMERS(1))", ""},
                 {"$$CPUTIM^%TIMERS()_$$BUFIO^%TIMERS()_$$DIRIO^%TIMERS()", ""}},
                R"(set Z="kept")");
}

TEST_F(Timers, CountsAccessesSinceASnapshotButTheFirst) {
  expect_values(
      {{R"($$GVSTAT^%TIMERS("^anything"))", "DEFAULT"},
       {R"($$REGCK^%TIMERS("DEFAULT")_REMOTE_$data(DSP)_(FILE=$zparse($view("GVFILE","DEFAULT"))))", "0001"},
       {R"($piece($$GVACCUM^%TIMERS("DEFAULT",before),",",1,3))", "SET:4,KIL:2,GET:1"},
       {R"($piece(all("DEFAULT"),",",2,3)_" "_$data(all)_" "_$order(all("DEFAULT")))", "KIL:2,GET:1 10 "},
       {R"($piece($$GVACCUM^%TIMERS("DEFAULT"),",",2)=$piece($view("GVSTAT","DEFAULT"),",",2))", "1"}},
      R"(set ^z=0,before=$$GVACCUM^%TIMERS("DEFAULT"),since("DEFAULT")=before
                   set ^a=1,^b=2,^c=3 kill ^a,^b if $get(^c)
                   do GVLIST^%TIMERS(.all,.since))");
}

}  // namespace
}  // namespace hostlayer::test
