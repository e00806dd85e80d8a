// The last part of the upgrade from its top: the pre-conversion program, the error continuation and the end.

#include "tests/release/upgrade.h"

namespace hostlayer::test {
namespace {

class UpgradeChain : public UpgradeTest {
 protected:
  UpgradeChain() {
    env.run(R"(set ^CUVAR("%VN")="3.6|Upgrade to version V40 in progress.|*1"
               set ^UPGRADE("VER")=4,^UPGRADE("VNM")="V40",^UPGRADE("V40")="1,1"
               for step="DBTBL","STBL","TRN","MISC","CUSGI","CONV","YKL","POST","POST1","POST2","POST3","POST4","POST5","POST6" do
               . set ^UPGRADE(step)="1,1|1,2"
               set ^UPGRADE("KAVTBL",1)="1,1|1,2",^UPGRADE("KAVTBL",2)="1,1|1,2")");
  }

  // Enters part 4 as part 3 does, with the chain's variables; or at another of its labels.
  std::string run_part4(const std::string& label = "") {
    return env.run(fmt::format(R"(set VNM="V40",VER="4.0",CNVPRE="XQV40BGN",ER=0
                      do {}^%MIGRAT3 write !,"=",ER,"|",$get(RM),"|",$data(FLG),"|",$get(LINETAG),!)",
                               label),
                   "Y\n");
  }
};

TEST_F(UpgradeChain, AFailedPreConversionGoesOnToTheTablesAndFailsTheRun) {
  env.add_routine("XQV40BGN", "set ^RAN=1,x=1/0");
  std::string shown = run_part4();
  EXPECT_THAT(shown, HasSubstr("\n\nNow running pre-conversion routine ^XQV40BGN at "));
  EXPECT_THAT(shown, Not(HasSubstr("Pre-conversion tasks done")));
  EXPECT_THAT(shown, HasSubstr("\nDeletions and standard release load complete at "));
  EXPECT_THAT(shown,
              HasSubstr("\nUpgrade to version V40 unsuccessful. Check error log.\nUpgrade aborted at "));
  EXPECT_THAT(shown, EndsWith("\n=1|Upgrade aborted.|0|\n"));
  EXPECT_THAT(env.read(env.value_of(R"($ztrnlnm("KAVU_SPOOL"))") + "/FAULTLOG.LOG"), HasSubstr("DIVZERO"));
  EXPECT_EQ(env.value_of(R"(^RAN_"|"_$piece(^CUVAR("%VN"),"|",3)_"|"_$piece(^UPGRADE("CNVPRE"),"|",2))"),
            "1|1|");

  // Mended, the rerun repeats the program and completes.
  env.add_routine("XQV40BGN", "set ^RAN=2");
  shown = run_part4();
  EXPECT_THAT(shown, HasSubstr("\nPre-conversion tasks done at "));
  EXPECT_THAT(shown, HasSubstr("\n***done***\n\n\nUpgrade to 4.0 completed at "));
  EXPECT_EQ(env.value_of(R"(^RAN_"|"_^CUVAR("%VN"))"), "2|4.0");

  // A run after that passes the program.
  env.add_routine("XQV40BGN", "set ^RAN=3");
  EXPECT_THAT(run_part4(), HasSubstr("Pre-conversion routine already run. "));
  EXPECT_EQ(env.value_of("^RAN"), "2");
}

TEST_F(UpgradeChain, AVersionWithoutAPreConversionProgramCompletes) {
  const std::string shown = run_part4();
  EXPECT_THAT(shown, HasSubstr("\nPre-conversion tasks done at "));
  EXPECT_THAT(shown, HasSubstr("Upgrade to 4.0 completed at "));
  EXPECT_THAT(shown, EndsWith("\n=0||0|\n"));
}

TEST_F(UpgradeChain, EachLabelRunsTheChainFromItsStep) {
  const struct {
    std::string label, first, before;  // The text of the label's step, and of the step before it.
  } cases[] = {
      {"TBLDEL", "Now deleting ^DBTBL", "pre-conversion"},
      {"DBTBL", "Now deleting ^DBTBL", "pre-conversion"},
      {"FUN", "Now deleting standard functions", "^DBTBL"},
      {"MENU", "Now deleting standard menus", "standard functions"},
      {"STBL", "Now deleting ^STBL", "standard menus"},
      {"TRN", "Loading transaction codes", "^STBL"},
      {"UTBL", "Now loading top level of ^UTBL", "transaction codes"},
      {"CUS0", "Deletions and standard release load complete", "^UTBL"},
      {"CUSGI", "Custom globals already loaded", "Deletions and standard release load"},
  };
  for (const auto& [label, first, before] : cases) {
    const std::string shown = run_part4(label);
    EXPECT_THAT(shown, HasSubstr(first)) << label;
    EXPECT_THAT(shown, Not(HasSubstr(before))) << label;
    EXPECT_THAT(shown, HasSubstr("Upgrade to 4.0 completed at ")) << label;
    env.run(R"(set ^CUVAR("%VN")="3.6|Upgrade to version V40 in progress.|*1")");
  }
}

TEST_F(UpgradeChain, AnErrorGoesOnWhereLinetagSays) {
  const struct {
    std::string program, shown, ending;
  } cases[] = {
      // Nowhere: the run ends.
      {R"(set LINETAG="" set x=1/0)", "", "\n=1||1|\n"},
      // At the load check, which the error's flag halts.
      {R"(set LINETAG="CUS0^%MIGRAT3" set x=1/0)",
       "\nOne or more files were not loaded in.  Process halted.  Check the conversion table ^UPGRADE to "
       "determine which file was not loaded.\nUpgrade aborted at ",
       "\n=1|Upgrade aborted.|1|CUS0^%MIGRAT3\n"},
      // At an entry of the program's own.
      {"set LINETAG=\"AFTER^XQV40BGN\" set x=1/0\n@AFTER write !,\"after\" quit", "\nafter",
       "\n=1||1|AFTER^XQV40BGN\n"},
  };
  for (const auto& [program, shown, ending] : cases) {
    env.add_routine("XQV40BGN", program);
    const std::string output = run_part4();
    EXPECT_THAT(output, HasSubstr(shown)) << program;
    EXPECT_THAT(output, EndsWith(ending)) << program;
    EXPECT_THAT(output, Not(HasSubstr("Upgrade to 4.0 completed"))) << program;
    EXPECT_THAT(output, Not(HasSubstr("Pre-conversion tasks done"))) << program;
  }
}

}  // namespace
}  // namespace hostlayer::test
