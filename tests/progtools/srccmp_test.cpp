// %SRCCMP: comparing the routines of two directories.

#include "progtools/srccmp/compare.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using testing::AllOf;

TEST(SrccmpHeader, GivesTheDateAndUserOfTheLastChange) {
  const struct {
    std::string line, date, user;
  } cases[] = {
      {"\t;;QNT - 01/02/2020 10:00 (rev 3) - JOE - fix", "01/02/2020 10:00", "JOE"},
      {"\t;;QNT - on 5 May (x) - ANN", "5 May", "ANN"},
      {"\t;;QNT - %N%F 12/03/21 - BOB", "12/03/21", "BOB"},
      {"\t;;QNT - a %N%F rel 12/03/21 - BOB", "rel 12/03/21", "BOB"},
      {"\t;;QNT - undated - BOB", "undated", "BOB"},
      {"\t;;QNT -  (x) - BOB", "NO DATE", "BOB"},
      {"\t;;no pieces", "NO DATE", ""},
      {"", "NO ROUTINE", ""},
      {"\t;;Q - abcd1" + std::string(200, '2'), "1" + std::string(94, '2'), ""},
      {"\t;;Q - " + std::string(120, 'x') + "1", "NO DATE", ""},
  };
  for (const auto& [line, date, user] : cases) {
    EXPECT_EQ(srccmp::change_date(line), date) << line;
    EXPECT_EQ(srccmp::change_user(line), user) << line;
  }
}

TEST(SrccmpBodies, DifferAnywhereButInTheDoubleCommentsOfTheHeader) {
  using Lines = std::vector<std::string>;
  EXPECT_FALSE(srccmp::bodies_differ({"A\t;;one", "\t;;x", "\tquit"}, {"A\t;;two", "\t;;y", "\tquit"}));
  EXPECT_TRUE(srccmp::bodies_differ({"A\t;;one", "\t;x"}, {"A\t;;two", "\t;y"}));
  EXPECT_TRUE(srccmp::bodies_differ({"A", "B", "\t;;x"}, {"A", "B", "\t;;y"}));
  EXPECT_FALSE(
      srccmp::bodies_differ({"A ;;one", " ;;22.2;KIT;**1**", " Q"}, {"A ;;two", " ;;22.2;KIT;**2**", " Q"}));
  EXPECT_TRUE(srccmp::bodies_differ({"A ;;one", " ;;x", " Q"}, {"A ;;one", " ;;x", " Q 1"}));
  EXPECT_FALSE(srccmp::bodies_differ({"A", ""}, {"A"}));
  EXPECT_TRUE(srccmp::bodies_differ({"A", "B"}, Lines{}));
  EXPECT_FALSE(srccmp::bodies_differ(Lines{}, Lines{}));
}

TEST(SrccmpLists, HoldNamesAndPrefixesOfAnyLength) {
  srccmp::NameList list;
  for (const char* entry : {"ABC*", "XYZ", "LONGNAMEPREFIX*", "Q*"}) list.add(entry);
  for (const char* held : {"ABC", "ABCD", "ABCXYZ", "XYZ", "LONGNAMEPREFIXES", "Q", "QA1"})
    EXPECT_TRUE(list.holds(held)) << held;
  for (const char* other : {"AB", "XYZA", "LONGNAME", "%Q", ""}) EXPECT_FALSE(list.holds(other)) << other;
  EXPECT_FALSE(srccmp::NameList().holds("A"));
}

class Srccmp : public InEnvironment {
 protected:
  static std::string routine(const std::string& name, const std::string& date,
                             const std::string& body = "quit") {
    return fmt::format("{}\t;;QNT - title\n\t;;QNT - {} (r) - JOE - x\n\t{}\n", name, date, body);
  }

  // Compares first/ with second/ after the answers to the two questions, and returns the report.
  std::string compare(const std::string& first, const std::string& second, const std::string& answers,
                      std::string* terminal = nullptr) {
    const std::string shown =
        env.run("do ^%SRCCMP", fmt::format("{}\n{}\n{}*\n\nrep.txt\n\n", first, second, answers));
    if (terminal) *terminal = shown;
    return env.read("rep.txt");
  }

  // The report's rows, without its heading and totals.
  static std::vector<std::string> rows(const std::string& report) {
    std::vector<std::string> found;
    bool in_rows = false;
    for (const std::string& line : split_lines(report)) {
      if (line.starts_with("Routines compared")) break;
      if (in_rows && !line.empty()) found.push_back(line);
      in_rows = in_rows || line.starts_with("-----");
    }
    return found;
  }

  void add_copies() {
    env.write("one/A.m", routine("A", "01/02/2020"));
    env.write("two/A.m", routine("A", "01/02/2020"));
    env.write("one/B.m", routine("B", "01/02/2020"));
    env.write("two/B.M", routine("B", "02/02/2020"));
    env.write("one/C.m", routine("C", "01/02/2020"));
    env.write("one/_P.m", routine("%P", "01/02/2020"));
    env.write("two/_P.m", routine("%P", "01/02/2020", "write 1"));
    env.write("one/E.m", "E\t;;one\n\t;;QNT - 01/02/2020 - JOE\n\tquit\n");
    env.write("two/E.m", "E\t;;two\n\t;;QNT - 01/02/2020 - JOE\n\tquit\n");
  }
};

TEST_F(Srccmp, ComparesDatesOnlyAndListsOnlyDifferencesByDefault) {
  add_copies();
  std::string terminal;
  const std::string report = compare("one", "two", "\n\n", &terminal);
  EXPECT_THAT(
      rows(report),
      ElementsAre("B         01/02/2020           JOE      02/02/2020           JOE          YES d ",
                  "C         01/02/2020           JOE      NO ROUTINE                        YES d "));
  EXPECT_THAT(report, HasSubstr("Display differences only.  Check date and time only.\n"));
  EXPECT_THAT(report, HasSubstr("\n\nRoutines compared:  5  Differences:  2\n\f"));
  EXPECT_THAT(terminal, EndsWith("WRITE:NEWV        %P         A         B         C         E\n\n\nRoutines "
                                 "compared:  5  Differences:  2\n"));
}

TEST_F(Srccmp, ComparesWholeTextsOnRequest) {
  add_copies();
  EXPECT_THAT(
      rows(compare(env.path("one"), "two/", "N\nN\n")),
      ElementsAre(AllOf(StartsWith("%P"), EndsWith("YES  b")), AllOf(StartsWith("A "), EndsWith("no  ")),
                  EndsWith("YES d "), AllOf(StartsWith("C "), EndsWith("YES db")), StartsWith("E ")));
  EXPECT_THAT(rows(compare("one", "two", "N\nY\n")),
              ElementsAre(StartsWith("%P"), StartsWith("B "), StartsWith("C ")));
}

TEST_F(Srccmp, LeavesOutAndIgnoresTheSitesListsInDevelopmentAreas) {
  for (const std::string dir : {"DEV1", "DEV2"})
    for (const std::string name : {"ABC", "ABCD", "ABD", "IGA", "IGB"})
      env.write(dir + "/" + name + ".m",
                routine(name, dir == "DEV1" || name == "IGB" ? "01/01/2001" : "02/02/2002"));
  env.run(R"(set ^%ZSRCCMP(0,"ABC*")="",^%ZSRCCMP(1,"IG*")="")");
  const std::string report = compare("DEV1", "DEV2", "\n\n");
  EXPECT_THAT(
      rows(report),
      ElementsAre(StartsWith("ABD "),
                  "IGA       Ignore               JOE      Ignore               JOE          YES d "));
  EXPECT_THAT(report, HasSubstr("Routines compared:  5  Differences:  2"));
  env.run(R"(set ^%ZSRCCMP(0,"AB*")="",^%ZSRCCMP(1,"I*")="")");
  EXPECT_THAT(rows(compare("DEV1", "DEV2", "\n\n")), ElementsAre(StartsWith("IGA ")));
  env.shell("mv DEV1 one && mv DEV2 two");
  // The rule reads whole paths, and so also the environment's, whose name is random.
  if (contains(env.home(), "DEV") || contains(env.home(), "QA")) GTEST_SKIP() << env.home();
  EXPECT_THAT(rows(compare("one", "two", "\n\n")),
              ElementsAre(StartsWith("ABC "), StartsWith("ABCD "), StartsWith("ABD "), StartsWith("IGA ")));
}

TEST_F(Srccmp, PutsTheDateOfTheHeadingAtColumn63OrFurtherLeftToEndWithinTheWidth) {
  env.write("one/A.m", routine("A", "1"));
  env.write("two/A.m", routine("A", "2"));
  env.add_routine("%NOWTIME", "@INT set %TIM=\"10:00 PM\" quit");
  const struct {
    std::string date;
    size_t column;
  } cases[] = {{"1/2/26", 63}, {"12/29/2026", 61}, {std::string(71, 'D'), 0}};
  for (const auto& [date, column] : cases) {
    env.add_routine("%CALTEXT", fmt::format("@%CALTEXT(DAY) quit \"{}\"", date));
    const std::vector<std::string> lines = split_lines(compare("one", "two", "\n\n"));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[2], std::string(column, ' ') + date + " 10:00 PM") << date;
  }
}

TEST_F(Srccmp, GivesTheDateAndUserToMCallers) {
  EXPECT_EQ(
      env.run(R"(write $$GETDT^%SRCCMP($char(9)_";;QNT - 01/02/2020 (r) - JOE - x"),"|",)"
              R"($$GETUSER^%SRCCMP($char(9)_";;QNT - 01/02/2020 (r) - JOE - x"),"|",$$GETDT^%SRCCMP())"),
      "01/02/2020|JOE|NO ROUTINE\n");
}

TEST_F(Srccmp, AsksAgainForADirectoryWithoutSources) {
  env.write("one/A.m", routine("A", "1"));
  env.write("empty/A.txt", "");
  EXPECT_EQ(env.run("do ^%SRCCMP", "empty\n\n"),
            "\n\nLocate routines with differences between two directories\n"
            "      Compare routines in directory:  empty ... no .M source files in this directory\n"
            "      Compare routines in directory:  \n");
  EXPECT_THAT(env.run("do ^%SRCCMP", "one\n\n\n"), EndsWith("         With routines in directory:  \n\n"
                                                            "      Compare routines in directory:  \n"));
}

}  // namespace
}  // namespace hostlayer::test
