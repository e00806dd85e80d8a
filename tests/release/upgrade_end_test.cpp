// The end of an upgrade's run: the new version is recorded only when no step was left unfinished.

#include "tests/release/upgrade.h"

namespace hostlayer::test {
namespace {

class UpgradeEnd : public UpgradeTest {
 protected:
  UpgradeEnd() {
    env.run(R"(set ^CUVAR("%VN")="3.6|Upgrade to version V40 in progress.|*2"
               set ^UPGRADE("VER")=4,^UPGRADE("VNM")="V40",^UPGRADE("V40")="1,1"
               for step="RLOADZ","RDEL","RLOADM","RLOADC","CNVPRE","DBTBL","STBL","TRN","MISC","CONV","YKL","POST","POST1","POST2","POST3","POST4","POST5","POST6" do
               . set ^UPGRADE(step)="1,1|1,2"
               set ^UPGRADE("KAVTBL",1)="1,1|1,2",^UPGRADE("KAVTBL",2)="1,1|1,2")");
  }

  // Runs the end of the run in a process that has ER as given and no other variable of the chain. The
  // operator goes on after the backup pause, and runs no integrity checks when asked.
  std::string end_with(const std::string& error, const std::string& records = "") {
    return env.run(records + "\nset ER=" + error + " do STATUS^%MIGRAT3 write !,\"=\",ER,\"|\",$get(RM),!",
                   "Y\nN\n");
  }
};

TEST_F(UpgradeEnd, RecordsTheNewVersionWhenEveryStepEnded) {
  // The operator declined the customer globals and the integrities; ER was left 1 by something else.
  const std::string shown = end_with("1", R"(set ^UPGRADE("CUSGI")="1,1|Custom globals not loaded."
                                            set ^UPGRADE("POST6")="Integrities not run during upgrade.")");
  EXPECT_THAT(shown, HasSubstr("\n***done***\n\n\nUpgrade to 4 completed at "));
  EXPECT_THAT(shown, EndsWith("\n=0|\n"));
  EXPECT_EQ(env.value_of("^CUVAR(\"%VN\")"), "4");
  EXPECT_THAT(piece(env.value_of("^UPGRADE(\"V40\")"), 2), Not(IsEmpty()));
}

TEST_F(UpgradeEnd, AStepLeftUnfinishedFailsTheRunWhateverER) {
  for (const std::string step : {R"(^UPGRADE("DBTBL"))", R"(^UPGRADE("KAVTBL",2))", R"(^UPGRADE("STBL"))"}) {
    const std::string shown = end_with("0", "set " + step + "=\"1,1\"");
    EXPECT_THAT(shown,
                HasSubstr("\nUpgrade to version V40 unsuccessful. Check error log.\nUpgrade aborted at "))
        << step;
    EXPECT_THAT(shown, EndsWith("\n=1|Upgrade aborted.\n")) << step;
    EXPECT_EQ(env.value_of("^CUVAR(\"%VN\")"), "3.6|Upgrade to version V40 in progress.|1") << step;
    const std::string run = env.value_of("^UPGRADE(\"V40\")");
    EXPECT_EQ(piece(run, 2), "") << step;
    EXPECT_EQ(piece(run, 3), "Upgrade aborted") << step;
    env.run("set " + step + "=\"1,1|1,2\"");
  }
}

TEST_F(UpgradeEnd, AStepThatNeverStartedIsNoFailure) {
  // A restore from disk leaves the tape steps as an earlier pass left them.
  EXPECT_THAT(end_with("0", R"(set ^UPGRADE("TAPE")="1,1" kill ^UPGRADE("POST4"))"),
              HasSubstr("Upgrade to 4 completed at "));
}

}  // namespace
}  // namespace hostlayer::test
