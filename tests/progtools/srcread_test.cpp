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
    // Blank line starts, with TABs and blanks further on that are data.
    env.write("mrtns/BLK.m", "BLK ;\tdata\n S X=\"a\tb\" ;;\n ;;x\tY \nL3(A,B) Q\t;x\nL4\n");
  }
};

TEST_F(Srcread, LoadsLinesWithABlankAfterEachLabelAndIndexesTheLabels) {
  EXPECT_EQ(env.run(R"(do ^%SRCREAD("ABC","x",,.T) zwrite x,T)"),
            "x(1)=\"ABC(P) ; title\"\nx(2)=\" set x=1\"\nx(3)=\"L1 quit\"\nx(4)=\"L2 \"\nx(5)=\"\"\n"
            "x(6)=\" quit\"\nT(\"ABC\")=1\nT(\"L1\")=3\nT(\"L2\")=4\n");
}

TEST_F(Srcread, KeepsLinesWhoseLabelEndsAtABlankAsTheyAre) {
  EXPECT_EQ(
      env.run(R"(do ^%SRCREAD("BLK","x",,.T) zwrite x,T)"),
      "x(1)=\"BLK ;\"_$C(9)_\"data\"\nx(2)=\" S X=\"\"a\"_$C(9)_\"b\"\" ;;\"\nx(3)=\" ;;x\"_$C(9)_\"Y \"\n"
      "x(4)=\"L3(A,B) Q\"_$C(9)_\";x\"\nx(5)=\"L4 \"\nT(\"BLK\")=1\nT(\"L3\")=4\nT(\"L4\")=5\n");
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

TEST_F(Srcread, FollowsTheSearchPathAsItChangesAndLoadsLongRoutines) {
  std::string long_routine;
  for (int line = 1; line <= 150; ++line)
    long_routine +=
        line % 50 == 1 ? fmt::format("L{}\tset x={}\n", line, line) : fmt::format(" set x={}\n", line);
  env.write("one/LONG.m/x", "");  // A directory is no source.
  env.write("two/LONG.m", long_routine);
  expect_values(
      {
          {R"($order(x(""),-1)_"|"_x(1)_"|"_x(51)_"|"_x(150)_"|"_T("L101"))",
           "150|L1 set x=1|L51 set x=51| set x=150|101"},
          {R"($$load("one "_path)_$$load("two "_path)_$$load(path))", "01500"},
          // A reference that M evaluates.
          {R"($order(w(2,$job,""),-1)_$data(w(2,0)))", "1501"},
      },
      R"(set path=$zroutines,$zroutines="one two "_path do ^%SRCREAD("LONG","x",,.T)
         set k=2,w(2,0)=1 do ^%SRCREAD("LONG","w(k,$j",,,1)
         goto next
         @load(zroutines) new x set $zroutines=zroutines do ^%SRCREAD("LONG","x") quit $order(x(""),-1)+0
         @next)");
}

// A global is loaded in a transaction: a set that fails leaves the array as it was, kill and all.
TEST_F(Srcread, LoadsAGlobalWholeOrNotAtAll) {
  std::string long_routine;
  for (int line = 1; line <= 150; ++line) long_routine += fmt::format(" set x={}\n", line);
  env.write("mrtns/LONG.m", long_routine);
  // s is as long as a subscript can be in front of a line number of two digits, but not of three.
  EXPECT_EQ(env.run(R"(set s="" for  set s=s_"x" quit:'$$fits(s,101)
                       set ^TMP(s,99)="old"
                       set $ztrap="zgoto "_$zlevel_":trapped^"_$text(+0) do ^%SRCREAD("LONG","^TMP(s")
                       @trapped write $zstatus["GVSUBOFLOW",$tlevel,$data(^TMP(s,1)),^TMP(s,99),!
                       set $ecode="",$ztrap=""
                       tstart () do ^%SRCREAD("LONG") trestart:$trestart<2  tcommit
                       write $trestart,$tlevel," ",$order(^TMP($job,""),-1),!
                       quit
                       @fits(s,n) new $etrap set $etrap="set $ecode="""" quit 0"
                         set ^TMP(s,n)="" kill ^TMP(s) quit 1)"),
            "100old\n00 150\n");
}

// Lines that together fill more of the database's buffers than one transaction may.
TEST_F(Srcread, StoresARoutineTooBigForOneTransactionWithoutOne) {
  const std::string comment(1'000, 'x');
  std::string huge;
  for (int line = 1; line <= 12'000; ++line) huge += fmt::format(" set x={} ;{}\n", line, comment);
  env.write("mrtns/HUGE.m", huge);
  EXPECT_EQ(env.run(R"(do ^%SRCREAD("HUGE") write $order(^TMP($job,""),-1),$tlevel,!)"), "120000\n");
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
