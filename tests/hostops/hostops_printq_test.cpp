#include "mframe/value.h"
#include "tests/hostops/recorder.h"

namespace hostlayer::test {
namespace {

class Printing : public InEnvironment {
 protected:
  void SetUp() override {
    env.write("spool/printers/LP1/.keep", "");
    env.write("report.txt", "the report\n");
  }
  std::string jobs() {
    return env.has("spool/printers/LP1/jobs.log") ? env.read("spool/printers/LP1/jobs.log") : "";
  }
  std::string job_lines() {
    std::string lines;
    for (const std::string& line : split_lines(jobs())) lines += after(line, " ") + "\n";
    return lines;
  }
};

TEST_F(Printing, SendsAFileToThePrintScriptAndDeletesItAfterwards) {
  expect_values({{R"($$SEND^%PRINTQ("report.txt","LP1","COPIES=2/NOTIFY=1",0))", "1"},
                 {R"($$SEND^%PRINTQ("report.txt","LP1","NOTIFY/COPIES=3",1))", "1"}});
  EXPECT_EQ(job_lines(), "report.txt 2 NOTIFY\nreport.txt NOTIFY 3\n");
  EXPECT_FALSE(env.has("report.txt"));
}

TEST_F(Printing, KeepsTheFileWhenPrintingFailed) {
  const Outcome printed = env.try_run(R"(write $$SEND^%PRINTQ("report.txt","LP9","",1),!
                                         write $$SEND^%PRINTQ("none.txt","LP1","",1),!
                                         write $$SEND^%PRINTQ("","",""),!
                                         write $$SEND^%PRINTQ("report.txt",,""),!
                                         write $$SEND^%PRINTQ("report.txt","LP"_$char(0),""),!)");
  EXPECT_EQ(printed.out,
            "0|Print command failed with status 1\n0|Print command failed with status 1\n"
            "0|No RMS file specified\n0|No printer specified\n0|TEXT\n");
  EXPECT_EQ(printed.err, "uxprint: no printer LP9\nuxprint: cannot read none.txt\n");
  EXPECT_TRUE(env.has("report.txt"));
  EXPECT_EQ(jobs(), "");
  EXPECT_THAT(env.error_of(R"(write $$SEND^%PRINTQ("report.txt","LP1"))"), HasSubstr("UNDEF"));
}

TEST_F(Printing, PrintsAFileOfAnyNameAndRunsNothingElse) {
  std::string code;
  for (const std::string& name : hostile_values) {
    env.write(name, name);
    code += fmt::format("write $$SEND^%PRINTQ({0},\"LP1\",\"COPIES=\"_{0},1),!\n", m::literal(name));
  }
  std::string printed;
  for (size_t i = 0; i < hostile_values.size(); ++i) printed += "1\n";
  EXPECT_EQ(env.run(code), printed);
  EXPECT_FALSE(env.has("hit"));
  EXPECT_EQ(list_directory(env.path("spool/printers/LP1")).size(), hostile_values.size() + 2);
  EXPECT_THAT(jobs(), HasSubstr(" ./-rf -rf\n"));
  for (const std::string& name : hostile_values) EXPECT_FALSE(env.has(name)) << name;
}

TEST_F(Printing, PrintsOnAQueueAndDeletesOnlyWhatWasPrinted) {
  const Outcome printed = env.try_run(R"(write $$VEKPRNT^%HOSTOPS("report.txt","/COPIES=2/NOTIFY",),!
                                         write $$VEKPRNT^%HOSTOPS("report.txt","/NOTIFY/COPIES=3","LP1"),!
                                         write $$VEKPRNT^%HOSTOPS("report.txt","","",1),!
                                         write $$VEKPRNT^%HOSTOPS("report.txt","/COPIES=2/NOTIFY","LP1",1),!)");
  EXPECT_EQ(printed.out, "1\n0\n1\n0\n");
  EXPECT_EQ(printed.err, "uxprint: no printer \n");
  EXPECT_EQ(job_lines(), "report.txt NOTIFY 3\nreport.txt 2 NOTIFY\n");
  EXPECT_FALSE(env.has("report.txt"));
}

TEST_F(Printing, ListsThePrinters) {
  add_recorder(env, "lpstat");
  EXPECT_EQ(env.value_of(R"($$PNTQLIST^%HOSTOPS("printers.lst","/FULL")_$$PNTQLIST^%HOSTOPS("-x;y"))"), "00");
  EXPECT_EQ(recorded_calls(env), "lpstat [-a] [-t]\nlpstat [-a]\n");
  add_recorder(env, "lpstat", 1);
  EXPECT_EQ(env.value_of(R"($$PNTQLIST^%HOSTOPS("printers.lst"))"), "1");
  expect_values(
      {{R"($$PRNTNAM^%HOSTOPS("LP1: accepting requests"))", "LP1"},
       {R"($$PRNTNAM^%HOSTOPS("LP2 accepting"))", "LP2"},
       {R"($$PRNTNAM^%HOSTOPS($char(9)_"LP3:")_$$PRNTNAM^%HOSTOPS(" LP4")_$$PRNTNAM^%HOSTOPS())", ""},
       {R"($$FORMNAM^%HOSTOPS("LP1")_$$PURGE^%HOSTOPS("f","d")_$$BRCD^%HOSTOPS("m","g"))", ""}});
}

using PrintQualifiers = InEnvironment;

TEST_F(PrintQualifiers, MakeThePrintScriptsWords) {
  expect_values({{R"($$PARAMS^%PRINTQ("COPIES=2/NOTIFY"))", "2 NOTIFY"},
                 {R"($$PARAMS^%PRINTQ("NOTIFY=1/FORM=3/COPIES=3=4"))", "NOTIFY 3"},
                 {R"($$PARAMS^%PRINTQ("/COPIES=2")_$$PARAMS^%PRINTQ("")_$$PARAMS^%PRINTQ("FORM=2"))", ""},
                 {R"($$PARAMS^%PRINTQ("COPIES=2//NOTIFY"))", "2"}});
}

TEST_F(PrintQualifiers, AreDefinedWithTheirChecksAndFormats) {
  expect_values({{"$order(X(\"\"),-1)_\" \"_X(1)", "11 COPIES|3|N|1|1|Number of Copies"},
                 {"X(3)", "CHARACTERISTICS|40|T|||Characteristics|D PPCHAR^%PRINTQ|D CHAR"},
                 {"X(4)", "NAME|39|T|$$JOBNAME^%PRINTQ|1|Job Name||D QUOTES"},
                 {"X(7)_\" \"_X(11)", "HOLD|1|L|||Hold Print Job RESTART|1|L|1||Automatic Restart"}},
                "do SETPARAMS^%PRINTQ(.X)");
}

TEST_F(PrintQualifiers, FormatAndCheckTheirValues) {
  env.add_routine("ACTIONS", R"(quit
    @char(P2) do CHAR^%PRINTQ quit P1_"|"_P2
    @quotes(P2) do QUOTES^%PRINTQ quit P2
    @check(X,action) new ER,RM set ER=0 do @(action_"^%PRINTQ") quit ER_$get(RM)_" "
    @name(%FN) quit $$JOBNAME^%PRINTQ())");
  const std::string user = trim(env.shell("id -un").out, " \n");
  expect_values({
      {R"($$char^ACTIONS("1,5")_" "_$$char^ACTIONS("7,,9")_" "_$$char^ACTIONS(""))",
       "CHAR=1:CHAR=5| CHAR=7| |"},
      {R"($$quotes^ACTIONS("a b")_$$quotes^ACTIONS("""a""")_$$quotes^ACTIONS("")_$$quotes^ACTIONS("a"""))",
       "\"a b\"\"a\"\"\"a\""},
      {R"($$check^ACTIONS("1,127","PPCHAR")_$$check^ACTIONS("1,127,128","PPCHAR")_$$check^ACTIONS("1000","PPCHAR"))",
       "0 1Characteristics must be 0-127 1Characteristics must be 0-127 "},
      {R"($$check^ACTIONS("","PPCHAR")_$$check^ACTIONS("a","PPSET")_$$check^ACTIONS("a b","PPSET"))",
       "0 0 1May not contain spaces "},
      {"$$JOBNAME^%PRINTQ()", user},
      {R"($$JOBNAME^%PRINTQ()_" "_$$name^ACTIONS("LEDGER"))", user + " " + user + "_LEDGER"},
  });
}

}  // namespace
}  // namespace hostlayer::test
