// %HDRLIST: the header comments or the descriptions of the selected routines.

#include "progtools/hdrlist/header.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using testing::AllOf;

TEST(HdrlistDescription, RunsFromItsMarkerToTheGlobalsLine) {
  using Step = hdrlist::Description::Step;
  const struct {
    std::vector<std::string> lines;
    std::vector<std::string> shown;
  } cases[] = {
      {{"        ; x", "        ; DESC: Does it", "        ;   and more", "        ; GLOBALS - ^A",
        "        ; after"},
       {"Does it", "and more"}},
      {{"        ; DESC:   ", "        ;  starts here", "        ; GLOBALS -"}, {"starts here"}},
      {{"        ; no marker", "        ; at all"}, {}},
      {{"        ; DESC:x; GLOBALS - ^A"}, {}},
  };
  for (const auto& [lines, shown] : cases) {
    hdrlist::Description description;
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
      const Step step = description.next(line);
      if (step == Step::end) break;
      if (step == Step::show) texts.push_back(description.text());
    }
    EXPECT_EQ(texts, shown) << lines[0];
  }
}

class Hdrlist : public InEnvironment {
 protected:
  Hdrlist() {
    env.write("mrtns/ABC.m",
              "ABC\t;;QNT - Banking - 1.0 - Posts the day\n"
              "\t;;Copyright\n"
              "\t; DESC: Posts the day's entries\n"
              "\t;   to the ledger.\n"
              "\t; GLOBALS - ^LEDGER\n"
              "\t; more\n"
              "\tquit\n"
              "\t; not in the header\n");
    env.write("mrtns/_LBL.m", "%LBL\t;;QNT - B - 1 - Has a label\nL2\t; DESC: not shown\n");
    env.write("mrtns/BLK.m",
              "BLK ;XX/YY - B - 1 - Blank starts\n ;;1.0;KIT;**1**\n ; DESC: Labels end\n"
              " ;  at a blank.\n ; GLOBALS - ^X\n Q\n");
  }

  // Lists the routines of the pattern, in description mode or not, to the device. START is the same
  // entry as the top; description mode goes through it.
  std::string list(const std::string& pattern, const std::string& descriptions, const std::string& device) {
    return env.run(descriptions == "Y" ? "do START^%HDRLIST" : "do ^%HDRLIST",
                   fmt::format("{}\n\n{}\n{}\n\n", pattern, descriptions, device));
  }
};

TEST_F(Hdrlist, PrintsTheWholeHeaderOrOnlyTheDescription) {
  list("ABC", "N", "full.txt");
  EXPECT_THAT(env.read("full.txt"), EndsWith("\n" + std::string(80, '-') + "\n" + env.path("mrtns/ABC.m") +
                                             "\n\nABC     ;;QNT - Banking - 1.0 - Posts the day\n"
                                             "        ;;Copyright\n        ; DESC: Posts the day's entries\n"
                                             "        ;   to the ledger.\n        ; GLOBALS - ^LEDGER\n"
                                             "        ; more\n"));
  EXPECT_THAT(env.read("full.txt"), StartsWith("\nRoutine beginning comment lines on "));
  list("ABC", "", "desc.txt");
  EXPECT_THAT(env.read("desc.txt"),
              EndsWith("-\nABC       Posts the day\n\n          Posts the day's entries\n"
                       "          to the ledger.\n"));
  EXPECT_THAT(env.read("desc.txt"), StartsWith("\nRoutine descriptions on "));
}

TEST_F(Hdrlist, ReadsHeadersWhoseLineStartsAreBlanks) {
  list("BLK", "Y", "desc.txt");
  EXPECT_THAT(env.read("desc.txt"),
              EndsWith("-\nBLK       Blank starts\n\n          Labels end\n          at a blank.\n"));
  list("BLK", "N", "full.txt");
  EXPECT_THAT(env.read("full.txt"), EndsWith("BLK.m\n\nBLK ;XX/YY - B - 1 - Blank starts\n ;;1.0;KIT;**1**\n"
                                             " ; DESC: Labels end\n ;  at a blank.\n ; GLOBALS - ^X\n"));
}

TEST_F(Hdrlist, StopsAtTheFirstLabelAfterTheFirstLine) {
  list("%LBL", "Y", "desc.txt");
  EXPECT_THAT(env.read("desc.txt"), EndsWith("-\n%LBL      Has a label\n\n"));
  list("%LBL", "N", "full.txt");
  EXPECT_THAT(env.read("full.txt"), EndsWith("_LBL.m\n\n%LBL    ;;QNT - B - 1 - Has a label\n"));
}

TEST_F(Hdrlist, ShowsProgressOnTheTerminalWhenTheListingGoesToAFileAndGoesOnPastAMissingFile) {
  env.shell("ln -s gone.m mrtns/NOSRC.m");  // Found by the selector, and gone when it is read.
  const std::string shown = list("NOSRC\nABC\n%LBL", "Y", "all.txt");
  EXPECT_THAT(shown, EndsWith("\n%LBL      ABC       NOSRC     \n"));
  EXPECT_THAT(env.read("all.txt"), EndsWith("-\nNOSRC  NO ROUTINE .M FILE\n"));
}

TEST_F(Hdrlist, BreaksPagesOfAFileBeforeARoutineAndWithinItsHeader) {
  std::string big = "BIG\t;;QNT - B - 1 - Big\n";
  for (int line = 1; line <= 116; ++line) big += fmt::format("\t; line {}\n", line);
  env.write("mrtns/BIG.m", big);
  env.write("mrtns/BIH.m", "BIH\t;;QNT - B - 1 - Next\n");
  list("BIG\nBIH", "N", "pages.txt");
  const std::string listing = env.read("pages.txt");
  EXPECT_THAT(split(listing, "\f"),
              ElementsAre(EndsWith("; line 56\n"), StartsWith("\nBIG ...continued\n\n        ; line 57\n"),
                          StartsWith("\n\n-----")));
}

TEST_F(Hdrlist, AnErrorInTheListingReachesTheCallerWithTheDevicesClosed) {
  env.add_routine("%ARCWRITE", "@FORMAT(LINE) quit 1/0");
  const std::string shown =
      env.run(R"(set $ztrap="use $principal write !,$zstatus,! zshow ""D"" halt" do ^%HDRLIST)",
              "ABC\n\nN\nout.txt\n\n");
  EXPECT_THAT(shown, HasSubstr("DIVZERO"));
  EXPECT_THAT(after(shown, "DIVZERO"), AllOf(Not(HasSubstr("out.txt")), Not(HasSubstr("CTRA"))));
  EXPECT_THAT(env.read("out.txt"), HasSubstr("Routine beginning comment lines on "));
}

// The first Ctrl-C comes in during the listing, the second while it ends, which starts the ending again.
TEST_F(Hdrlist, CtrlCEndsTheListingWithTheDevicesClosed) {
  // Slow, so that the Ctrl-C comes in time; the first close as well, so that the second does.
  env.add_routine("%ARCWRITE", R"(@FORMAT(LINE) hang 0.1 quit $translate(LINE,$char(9)," "))");
  env.add_routine("%DEVPICK", R"(@%DEVPICK set IO="out.txt",IOSL=66,ER=0 open IO:newversion quit
                                 @CLOSE use $principal write "closing",! set SLOW=$data(SLOW)
                                 hang 'SLOW*5 close IO quit)");
  std::string slow = "SLOW\t;;QNT - B - 1 - Slow\n";
  for (int line = 1; line <= 300; ++line) slow += "\t; line\n";
  env.write("mrtns/SLOW.m", slow);
  Process session =
      env.start_on_terminal(R"(do ^%HDRLIST write !,"after",! zshow "D" write "end",! hang 60)");
  session.answer("Routine:  ", "SLOW");
  session.answer("Routine:  ", "");
  session.answer("Yes=> ", "N");
  // A runtime may take the Ctrl-C before the first line reaches the file, which then has none to show.
  ASSERT_TRUE(eventually([&] { return env.has("out.txt") && contains(env.read("out.txt"), "SLOW ;;QNT"); }));
  session.send("\x03");
  session.expect("closing");
  session.send("\x03");
  session.expect("closing");
  session.expect("after");
  const std::string devices = session.expect("end");
  EXPECT_THAT(devices, Not(HasSubstr("out.txt")));
  EXPECT_THAT(devices, Not(HasSubstr("CTRA")));
  const std::string listing = env.read("out.txt");
  EXPECT_THAT(listing, HasSubstr("SLOW ;;QNT"));
  EXPECT_LT(split(listing, "; line").size(), 300u);
}

}  // namespace
}  // namespace hostlayer::test
