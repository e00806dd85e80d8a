// %HITMAP: instrumenting a routine, recording what runs, and the two reports.

#include "progtools/hitmap/probe.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

TEST(HitmapProbe, GoesBeforeTheCodeOfEachExecutableLine) {
  const std::string probe =
      R"(s %ztrz=$reference,%ztrz=$s($g(^%hitmap("T1"))'="0|1|":$$SV^%HITMAP("T1",$ZPOS,%ztrz),)"
      R"($i(^%hitmap("T1","count",$ZPOS))="":"",%ztrz="":"",1:$e($d(@%ztrz),0)) )";
  const struct {
    std::string loaded, instrumented;
  } cases[] = {
      {"L1 S X=1", "L1 " + probe + "S X=1"},
      {" S X=1", " " + probe + "S X=1"},
      {" \t  S X=1", " " + probe + "S X=1"},
      {" . . W X", " . . " + probe + "W X"},
      {"L2 .\t. W X", "L2 .\t. " + probe + "W X"},
      {" ; note", " ; note"},
      {"  \t; note", " ; note"},
      {" . ; note", " . ; note"},
      {"ABC(P) ; title", "ABC(P) " + probe + "; title"},
      {"MON ;;Jan Feb", "MON ;;Jan Feb"},
      {"MON\t;;Jan", "MON\t;;Jan"},
      {"L2 ", "L2 " + probe},
      {"1 Q", "1 " + probe + "Q"},
      {"%X Q", "%X " + probe + "Q"},
      {"", " " + probe},
  };
  for (const auto& [loaded, instrumented] : cases) {
    EXPECT_EQ(hitmap::instrumented(loaded, "T1"), instrumented) << loaded;
  }
  EXPECT_EQ(hitmap::shown("L2 .\t. " + probe + "W X", "T1"), "L2 . . W X");
  EXPECT_EQ(hitmap::probe("a\"b"), replace_all(probe, R"("T1")", R"("a""b")"));
  EXPECT_EQ(hitmap::shown(" " + probe + "W 1\t" + probe, "T1"), " W 1 " + probe);
}

class Hitmap : public InEnvironment {
 protected:
  Hitmap() {
    env.write("mrtns/ABC.m",
              "ABC\t; title\n\tset x=1\n\t; note\n\tdo L1\n\tquit\n"
              "L1\tset ^A(1)=1\n\tset ^(2)=2\n\tfor i=1:1:2 do\n\t. set y=i\n\t. ; inner\n\tquit\n");
  }

  // Runs ABC instrumented for the recording, and returns the process id.
  std::string run_traced(const std::string& init) {
    env.run(init + R"( do ADD^%HITMAP("T1","^ABC"))");
    return trim(env.run(R"(write $job do ^ABC)"), "\n");
  }
};

TEST_F(Hitmap, LeavesTheDataOfLinesWhoseLabelsEndAtABlank) {
  env.write("mrtns/BLK.m",
            "BLK ;\n W ($T(D+1)=(\" ;;v\"_$C(9)_\"1\")),$T(BLK+2)[$C(9),!\n Q ;a\tb\nD\n ;;v\t1\n");
  env.run(R"(do INIT^%HITMAP("T1",0,1) do ADD^%HITMAP("T1","BLK"))");
  EXPECT_EQ(env.run(R"(do ^BLK write $order(^%hitmap("T1","count","")),!)"), "11\nBLK+1^BLK\n");
}

TEST_F(Hitmap, CompilesTheWholeRoutineAndLeavesTheDataThatItReadsWordByWord) {
  env.write("mrtns/MON.m",
            "MON ; months\n W $P($T(M),\" \",3),$P($T(M+1),\" \",2) D AFTER W !\n Q\n"
            "M ;;Jan Feb\n ;;Mar\n%STOPLOD\nAFTER W \"+\" Q\n");
  env.run(R"(do INIT^%HITMAP("T1",0,1) do ADD^%HITMAP("T1","MON"))");
  EXPECT_EQ(env.run(R"(do ^MON write $data(^%hitmap("T1","count","MON^MON")),^("AFTER^MON"),!)"),
            "Feb;;Mar+\n11\n");
}

TEST_F(Hitmap, KeepsTheRoutineAsItWasWhenTheInstrumentedOneDoesNotCompile) {
  env.write("mrtns/BAD.m", "BAD W 1,! Q\nX S =1\n");
  EXPECT_EQ(env.try_run("do ^BAD").out, "1\n");
  const Outcome added = env.try_run(R"(do INIT^%HITMAP("T1",0,1) do ADD^%HITMAP("T1","BAD"))");
  EXPECT_THAT(added.out + added.err, HasSubstr("Routine BAD did not compile"));
  EXPECT_EQ(env.run(R"(do ^BAD write $data(^%hitmap("T1","count")),!)"), "1\n0\n");
}

TEST_F(Hitmap, TracesTheLinesThatRunInOrderWithoutDisturbingTheCode) {
  const std::string job = run_traced(R"(do INIT^%HITMAP("T1"))");
  const std::vector<std::string> positions{"ABC^ABC",  "ABC+1^ABC", "ABC+3^ABC", "L1^ABC",   "L1+1^ABC",
                                           "L1+2^ABC", "L1+3^ABC",  "L1+3^ABC",  "L1+5^ABC", "ABC+4^ABC"};
  std::string trace;
  for (size_t seq = 0; seq < positions.size(); ++seq) trace += fmt::format("{}\n", positions[seq]);
  EXPECT_EQ(env.run(fmt::format(R"(for i=1:1 quit:'$data(^%hitmap("T1","trace",{0},i))  write ^(i),!)", job)),
            trace);
  EXPECT_EQ(env.run(R"(write ^%hitmap("T1"),"/",$data(^%hitmap("T1","count")),"/",^A(1),^A(2),!)"),
            "1|0|/0/12\n");

  env.run(R"(do OUTPUT^%HITMAP("T1",0,"trace.txt"))");
  EXPECT_EQ(split_lines(env.read("trace.txt"))[0], "Job\tSeq\tPosition\tCode");
  EXPECT_EQ(split_lines(env.read("trace.txt"))[1], job + "\t1\tABC^ABC\tABC ; title");
  EXPECT_EQ(split_lines(env.read("trace.txt"))[9], job + "\t9\tL1+5^ABC\t quit");
  EXPECT_EQ(split_lines(env.read("trace.txt")).size(), positions.size() + 1);
}

TEST_F(Hitmap, HaltsAJobAfterItsStopCountAndCountsEveryLineItReached) {
  const std::string job = run_traced(R"(do INIT^%HITMAP("T1",0,1,5))");
  EXPECT_EQ(env.run(fmt::format(R"(write ^%hitmap("T1",{}),! zwrite ^%hitmap("T1","count",*))", job)),
            "5\n^%hitmap(\"T1\",\"count\",\"ABC+1^ABC\")=1\n^%hitmap(\"T1\",\"count\",\"ABC+3^ABC\")=1\n"
            "^%hitmap(\"T1\",\"count\",\"ABC^ABC\")=1\n^%hitmap(\"T1\",\"count\",\"L1+1^ABC\")=1\n"
            "^%hitmap(\"T1\",\"count\",\"L1+2^ABC\")=1\n^%hitmap(\"T1\",\"count\",\"L1^ABC\")=1\n");
  EXPECT_EQ(env.run("write $data(^A(2)),!"), "1\n");
}

TEST_F(Hitmap, CountsTheLinesOfJobsThatRunAtTheSameTime) {
  env.run(R"(do INIT^%HITMAP("T1",1,1) do ADD^%HITMAP("T1","ABC"))");
  std::vector<Process> jobs;
  for (int job = 0; job < 3; ++job) jobs.push_back(env.start("for n=1:1:200 do ^ABC"));
  for (Process& job : jobs) EXPECT_EQ(job.finish().status, 0);
  EXPECT_EQ(
      env.run(
          R"(write ^%hitmap("T1","count","L1+3^ABC"),! set j="" for  set j=$order(^%hitmap("T1","trace",j)) quit:j=""  write $order(^(j,""),-1),!)"),
      "1200\n2000\n2000\n2000\n");
}

// The probe keeps a recording that only counts by itself, and hands the others to SV^%HITMAP, as it
// does any recording for a routine instrumented before the probe kept counts.
TEST_F(Hitmap, CountsWithoutDisturbingTheNakedReferenceOrTestAndSeesTheRecordingStartAndStop) {
  env.write("mrtns/NKD.m",
            "NKD\tset ^A(1)=1 if x\n\twrite $test,\" \",$reference,\" \",$get(^(2)),!\n"
            "\tfor i=1:1:3 write i\n\twrite !\n");
  env.run(R"(do INIT^%HITMAP("T1",0,1) do ADD^%HITMAP("T1","NKD"))");
  const std::string run = R"(set ^A(2)=2,x=0 do ^NKD set x=1 do ^NKD)";
  const std::string counts = R"(zwrite ^%hitmap("T1","count",*))";
  EXPECT_EQ(env.run(run + " " + counts),
            "0 ^A(1) 2\n123\n1 ^A(1) 2\n123\n^%hitmap(\"T1\",\"count\",\"NKD+1^NKD\")=2\n"
            "^%hitmap(\"T1\",\"count\",\"NKD+2^NKD\")=2\n^%hitmap(\"T1\",\"count\",\"NKD+3^NKD\")=2\n"
            "^%hitmap(\"T1\",\"count\",\"NKD^NKD\")=2\n");
  // Stopped, the routine runs as before and records nothing; started again, with a trace, it records.
  EXPECT_EQ(env.run(R"(kill ^%hitmap )" + run + R"( write $data(^%hitmap),!)"),
            "0 ^A(1) 2\n123\n1 ^A(1) 2\n123\n0\n");
  const std::vector<std::string> traced =
      split_lines(env.run(R"(do INIT^%HITMAP("T1",1,1) write $job,! )" + run));
  EXPECT_EQ(join(std::vector(traced.begin() + 1, traced.end()), "\n"), "0 ^A(1) 2\n123\n1 ^A(1) 2\n123");
  EXPECT_EQ(env.run(fmt::format(
                R"(write ^%hitmap("T1","count","NKD^NKD")," ",$order(^%hitmap("T1","trace",{},""),-1),!)",
                traced[0])),
            "2 8\n");
  // The probe of a routine instrumented earlier passes only the key and the position.
  EXPECT_EQ(
      env.run(
          R"(set x=^A(1),%ztrz=$$SV^%HITMAP("T1","X^Y") write $reference," ",^%hitmap("T1","count","X^Y"),!)"),
      "^A(1) 1\n");
}

TEST_F(Hitmap, RecordsNothingWithoutARecording) {
  run_traced(R"(do INIT^%HITMAP("T1"))");
  EXPECT_EQ(env.run(R"(kill ^%hitmap do ^ABC write $data(^%hitmap),^A(2),!)"), "02\n");
}

TEST_F(Hitmap, CountReportPutsTheMostFrequentFirst) {
  env.run(R"(do INIT^%HITMAP("T3",0,1) set ^%hitmap("T3","count","A+1^X")=7,^("A^X")=7,^("B^X")=12
             do OUTPUT^%HITMAP("T3",1,"counts.txt"))");
  EXPECT_EQ(env.read("counts.txt"), "Count\tPosition\tCode\n12\tB^X\t\n7\tA+1^X\t\n7\tA^X\t\n");
  env.run(R"(do OUTPUT^%HITMAP("T3",0,"none.txt"))");
  EXPECT_EQ(env.read("none.txt"), "Job\tSeq\tPosition\tCode\n");
}

TEST_F(Hitmap, ReportGoesToTheChosenDeviceOrSaysWhyNot) {
  env.run(R"(do INIT^%HITMAP("T3",0,1) set ^%hitmap("T3","count","ABC+1^ABC")=2)");
  env.run(R"(do OUTPUT^%HITMAP("T3",1))", "chosen.txt\n\n");
  EXPECT_EQ(env.read("chosen.txt"), "Count\tPosition\tCode\n2\tABC+1^ABC\t set x=1\n");
  EXPECT_THAT(env.run(R"(do OUTPUT^%HITMAP("T3",1,"none/x.txt") write "|",!)"),
              StartsWith("\nInvalid file - Cannot open none/x.txt"));
  EXPECT_EQ(env.run(R"(do OUTPUT^%HITMAP("T3",1) write "|",!)", "q\n"), "\nDevice:  q|\n");
}

TEST_F(Hitmap, RefusesToInstrumentARoutineWithoutSource) {
  EXPECT_THAT(env.error_of(R"(do ADD^%HITMAP("T1","NONE"))"), HasSubstr("no source of routine NONE"));
  EXPECT_THAT(env.error_of("do ^%HITMAP"), HasSubstr("FALLINTOFLST"));
}

}  // namespace
}  // namespace hostlayer::test
