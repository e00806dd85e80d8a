// %BLOCKRPT on the real database, on a pipe and on a terminal.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using BlockReport = InEnvironment;

TEST_F(BlockReport, ShowsEachRegionAndItsDisk) {
  const std::string shown =
      env.run(R"(set free=$view("FREEBLOCKS","DEFAULT"),total=$view("TOTALBLOCKS","DEFAULT")
                                       do ^%BLOCKRPT
                                       write !,$justify(free/total*100,6,1),"%",!)");
  EXPECT_THAT(shown, StartsWith("\x1b(B\x1b)0\x1b[m\x1b[2J\x1b[1;1H\x1b[?3h\x1b[m\x1b[2J\x1b[1;1H"));
  EXPECT_THAT(shown, HasSubstr(fmt::format("Block usage for {}\n\n{:<40}{:<11}{:<12}{:<10}{}\n"
                                           "{:<40}{:<12}{:<11}{:<13}{}\n\x0e{}\x0f\n",
                                           env.path("gbls/mumps.gld"), "Region", "Total VMS", "Total KRX",
                                           "Free KRX", "Percent", "   File", "   Blocks", "   Blocks",
                                           "   Blocks", "Free", std::string(80, 'q'))));
  EXPECT_THAT(shown, HasSubstr("\nDEFAULT\n   " + env.path("gbls/mumps.dat") + "\n"));
  const std::string percent = split_lines(shown).back();
  EXPECT_THAT(shown, testing::ContainsRegex(" {39}[ 0-9,]{10}  [ 0-9,]{10} [ 0-9,]{10} " + percent + "\n"));
  EXPECT_THAT(shown, testing::ContainsRegex("\nFree blocks on disk - +\\S* +[0-9,]+\n\x0eq+\x0f"));
  EXPECT_THAT(shown, HasSubstr("End of report\x1b[?3l"));
}

TEST_F(BlockReport, WaitsForAKeyOnATerminalAndGoesBackToEightyColumns) {
  Process session = env.start_on_terminal("do ^%BLOCKRPT write \"done\",!");
  session.expect("End of report");
  session.send("x");
  EXPECT_THAT(session.expect("done"), HasSubstr("\x1b[?3l"));
}

TEST_F(BlockReport, LogsAnErrorAndEndsTheReport) {
  env.add_routine("%OSLAYER", R"(quit
      @ENVPATH(name,mode) quit $ztrnlnm(name)
      @PARSE(spec,part) quit spec
      @FILE(file,item) quit 1/0)");
  EXPECT_THAT(env.run("do ^%BLOCKRPT write \"after\",!"), EndsWith("\x0f\nafter\n"));
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("DIVZERO"));
}

}  // namespace
}  // namespace hostlayer::test
