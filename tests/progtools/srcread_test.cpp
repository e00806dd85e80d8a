// %SRCREAD, and the reading of source files that the routine tools share.

#include <filesystem>

#include "progtools/srcread/source.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Srcread : public InEnvironment {
 protected:
  Srcread() {
    env.write("mrtns/ABC.m", "ABC(P)\t; title\n\tset x=1\nL1\tquit\nL2\n\n\tquit\n");
    env.write("mrtns/_PCT.m", "%PCT\t; percent\n%STOPLOD\nL9\tquit\n");
  }
};

TEST_F(Srcread, LoadsLinesWithABlankAfterEachLabelAndIndexesTheLabels) {
  EXPECT_EQ(env.run(R"(do ^%SRCREAD("ABC","x",,.T) zwrite x,T)"),
            "x(1)=\"ABC(P) ; title\"\nx(2)=\" set x=1\"\nx(3)=\"L1 quit\"\nx(4)=\"L2 \"\nx(5)=\"\"\n"
            "x(6)=\" quit\"\nT(\"ABC\")=1\nT(\"L1\")=3\nT(\"L2\")=4\n");
}

TEST_F(Srcread, StopsAtStoplodAndFindsPercentRoutinesUnderTheirFileNames) {
  EXPECT_EQ(env.run(R"(do ^%SRCREAD("%PCT","x") zwrite x)"), "x(1)=\"%PCT ; percent\"\n");
}

TEST_F(Srcread, KillsOrKeepsTheTargetAndAppendsAfterItsLastIndex) {
  expect_values(
      {
          {R"($data(^TMP($job,"other"))_" "_$order(^TMP($job,""),-1)_" "_^TMP($job,7))",
           "0 12 ABC(P) ; title"},
          {R"($order(y(1,"ABC",""),-1)_" "_y(1,"ABC",7)_"|"_y(1,"ABC",12)_"|"_y(1,"ABC",13)_"|"_y(1,"keep"))",
           "18 ABC(P) ; title| quit|ABC(P) ; title|1"},
          {R"($order(z(""))_$order(z(""),-1))", "1016"},
      },
      R"m(set ^TMP($job,"other")=1 do ^%SRCREAD("ABC") do ^%SRCREAD("ABC","^TMP($J",,,1)
         set y(1,"keep")=1,y(1,"ABC",6)="old" do ^%SRCREAD("ABC","y(1,""ABC"",",,,1)
         do ^%SRCREAD("ABC","y(1,""ABC"")",,,1)
         set z(1)="gone" do ^%SRCREAD("%PCT","z",10) do ^%SRCREAD("ABC","z(",,,1) kill z(11),z(12))m");
}

TEST_F(Srcread, LoadsNothingForARoutineWithoutASource) {
  EXPECT_EQ(env.run(R"(set x(1)=1 do ^%SRCREAD("NONE","x",,.T) write $data(x),$data(T),!
                       do ^%SRCREAD("A*","x") do ^%SRCREAD("","x") write $data(x),!)"),
            "00\n0\n");
}

TEST(SourceFile, ReadsAnyBytesAndEitherLineEnd) {
  TemporaryDirectory directory;
  const std::string file = directory.path() + "/X.m";
  const struct {
    std::string contents;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"A\tquit", {"A\tquit"}},
      {"A\r\n\tquit\r\n", {"A", "\tquit"}},
      {"A\rB\n", {"A\rB"}},
      {std::string("\tw \"\0\xff\"\n", 8), {std::string("\tw \"\0\xff\"", 7)}},
      {std::string(100'000, 'x') + "\n\n", {std::string(100'000, 'x'), ""}},
  };
  for (const auto& [contents, lines] : cases) {
    write_file(file, contents);
    EXPECT_EQ(srcread::read_lines(file), lines) << contents.substr(0, 20);
  }
}

TEST(SourceFile, RefusesWhatItCannotReadAndPassesOverWhatIsGone) {
  TemporaryDirectory directory;
  EXPECT_EQ(srcread::read_lines(directory.path() + "/none.m"), std::nullopt);
  EXPECT_THROW(srcread::read_lines(directory.path()), std::system_error);
  const std::string long_line = directory.path() + "/L.m";
  write_file(long_line, std::string(m::max_string_length + 1, 'x'));
  EXPECT_THROW(srcread::read_lines(long_line), std::runtime_error);
}

TEST(SourceFile, IsFoundInTheFirstDirectoryThatHoldsIt) {
  TemporaryDirectory directory;
  const std::string one = directory.path() + "/one/", two = directory.path() + "/two/";
  std::filesystem::create_directories(one + "D.m");  // A directory is no source.
  std::filesystem::create_directories(two);
  for (const char* file : {"two/D.m", "two/_P.M", "one/E.M", "two/E.m"})
    write_file(directory.path() + "/" + file, "");
  const std::vector<std::string> directories{one, two};
  EXPECT_EQ(srcread::find_source(directories, "D", {".m"}), two + "D.m");
  EXPECT_EQ(srcread::find_source(directories, "%P", {".M", ".m"}), two + "_P.M");
  EXPECT_EQ(srcread::find_source(directories, "E", {".M", ".m"}), one + "E.M");
  EXPECT_EQ(srcread::find_source(directories, "E", {".m"}), two + "E.m");
  EXPECT_EQ(srcread::find_source(directories, "../two/D", {".m"}), std::nullopt);
}

}  // namespace
}  // namespace hostlayer::test
