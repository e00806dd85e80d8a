// The end of an upgrade's run: the backup pause, the conversion programs, the data-dictionary rebuild and
// the post-conversion tasks, with the application's programs as their stand-ins leave them.

#include <filesystem>

#include "tests/release/upgrade_steps.h"

namespace hostlayer::test {
namespace {

class UpgradeClosing : public UpgradeSteps {
 protected:
  UpgradeClosing() {
    done({"\"RLOADZ\"", "\"RDEL\"", "\"RLOADM\"", "\"RLOADC\"", "\"CNVPRE\"", "\"DBTBL\"", "\"KAVTBL\",1",
          "\"KAVTBL\",2", "\"STBL\"", "\"TRN\"", "\"MISC\"", "\"CUSGI\""});
    env.run(R"(set ^CUVAR(2)=67000,^MLT(0)="",^MLT(1)="",^MLT(2)="",^MLT(10)="",^UTBL("FEEPLN","P1")=""
               set ^DBTBL("PRD",14,"ACN")="",^DBTBL("PRD",2,"S1")="",^DBTBL("PRD",2,"S2",-3)=""
               set ^DBTBL("PRD",5,"R1")="",^XBAD("old")="")");
    // The compilers show what they were given.
    env.add_routine("DFSCRBLD", "quit\n@EXT merge ^SEEN(\"screens\")=^TEMP($job) quit");
    env.add_routine("DFGUARD", "quit\n@BUILD(file) set ^SEEN(\"protection\",file)=\"\" quit");
  }

  // The end of the run as part 4 reaches it. By default the operator goes on after the backup and runs
  // the integrity checks.
  std::string run_end(const std::string& answers = "Y\nY\n") {
    return env.run(in_chain("do STATUS^%MIGRAT3 write !,\"=\",ER,\"|\",$get(RM),!"), answers);
  }

  std::string today() { return env.value_of("+$horolog"); }
};

TEST_F(UpgradeClosing, RunsTheConversionsAndThePostTasksAndRecordsTheNewVersion) {
  const std::string shown = run_end();
  EXPECT_THAT(shown, HasSubstr("\n   BACKUP\n Prior to continuing with the upgrade"));
  EXPECT_THAT(shown, HasSubstr("\n\nReady to continue with upgrade.\n"));
  EXPECT_THAT(shown, HasSubstr("\n\nNow running conversion programs for upgrade to version 3.6 at "));
  EXPECT_THAT(shown, HasSubstr("\n2 compiled - routine ZACR2 at "));
  EXPECT_THAT(shown, HasSubstr("\n10 compiled - routine ZACR10 at "));
  EXPECT_THAT(shown, Not(HasSubstr("\n1 compiled")));
  EXPECT_THAT(shown, HasSubstr("\nP1 compiled - routine ZFEEP1 at "));
  EXPECT_THAT(shown, HasSubstr("\nData Item Protection programs compiled at "));
  EXPECT_THAT(shown, HasSubstr("\nCIF integrity done at "));
  EXPECT_THAT(shown, HasSubstr("\nBe sure to run the verification report for " +
                               env.value_of("$$^%CALTEXT(67000)") + " immediately after upgrade."));
  EXPECT_THAT(shown, HasSubstr("\nUpgrade to 3.6 completed at "));
  EXPECT_THAT(shown, EndsWith("\n=0|\n"));
  EXPECT_EQ(env.run("zwrite ^RAN,^SEEN write $data(^XBAD),!"), R"(^RAN("conversion")=1
^RAN("dictionary")=1
^SEEN("protection","ACN")=""
^SEEN("screens","S1")=""
0
)");
  EXPECT_EQ(env.value_of("^CUVAR(\"%VN\")"), "3.6");

  // Each pass pauses for a backup and logs it; the steps are done.
  const std::string again = run_end("Y\n");
  EXPECT_THAT(again, HasSubstr("Conversion programs already run. Moving on to Data Flint upgrade at "));
  EXPECT_THAT(again, HasSubstr("Application integrities already run."));
  const std::string day = today();
  EXPECT_EQ(env.value_of("^SYSLOG(" + day + ")"), "2");
  for (const char* sequence : {"0", "1"}) {
    const std::string entry = env.value_of("^SYSLOG(" + day + "," + sequence + ")");
    EXPECT_EQ(piece_of(entry, 1) + "|" + piece_of(entry, 3), "1|BACKUP") << entry;
    EXPECT_THAT(piece_of(entry, 5), Not(IsEmpty())) << entry;
  }
}

TEST_F(UpgradeClosing, AnErrorInAPostTaskEndsOnlyThatTaskAndTheRerunRepeatsIt) {
  env.add_routine("DUESGEN", "set x=1/0");
  // No integrity checks either, which leaves them to be asked again.
  std::string shown = run_end("Y\nN\n");
  EXPECT_THAT(shown, Not(HasSubstr("Billing charge programs compiled")));
  EXPECT_THAT(shown, HasSubstr("\nData Item Protection programs compiled at "));
  EXPECT_THAT(shown,
              HasSubstr("\nUpgrade to version V36 unsuccessful. Check error log.\nUpgrade aborted at "));
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("DIVZERO"));
  EXPECT_EQ(piece_of(record("\"POST3\""), 2), "");
  EXPECT_EQ(record("\"POST6\""), "Integrities not run during upgrade.");
  EXPECT_EQ(env.value_of("$piece(^CUVAR(\"%VN\"),\"|\",3)"), "*2");

  env.add_routine("DUESGEN", "quit");
  shown = run_end();
  EXPECT_THAT(shown, HasSubstr("Accrual programs already compiled. "));
  EXPECT_THAT(shown, HasSubstr("\nBilling charge programs compiled at "));
  EXPECT_THAT(shown, HasSubstr("\n      APPLICATION INTEGRITIES\n"));
  EXPECT_THAT(shown, EndsWith("\n=0|\n"));
}

TEST_F(UpgradeClosing, NoConversionRunsWhenTheOperatorQuitsAtTheBackup) {
  const struct {
    std::string form, answers;
  } cases[] = {
      {"set VFMQ=\"Q\"", "Y\n"},  // A quit at the first screen.
      {"", ""},                   // Input that has ended at the pause.
  };
  for (const auto& [form, answers] : cases) {
    if (!form.empty()) env.add_routine("FORMSCRN", form);
    const std::string shown = run_end(answers);
    EXPECT_THAT(shown, HasSubstr("\nUpgrade aborted at ")) << form;
    EXPECT_THAT(shown, EndsWith("\n=1|Upgrade aborted.\n")) << form;
    EXPECT_EQ(env.value_of("$data(^RAN)_$piece(^CUVAR(\"%VN\"),\"|\",3)"), "01") << form;
    EXPECT_EQ(piece_of(env.value_of("^UPGRADE(\"V36\")"), 3), "Upgrade aborted") << form;
    std::filesystem::remove(env.path("mrtns/FORMSCRN.m"));
    std::filesystem::remove(env.path("mrtns/obj/FORMSCRN.o"));
  }
  EXPECT_EQ(env.value_of("$data(^SYSLOG(" + today() + ",1))"), "0");
  EXPECT_THAT(run_end(), EndsWith("\n=0|\n"));
}

}  // namespace
}  // namespace hostlayer::test
