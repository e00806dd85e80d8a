#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Utilities = InEnvironment;

TEST_F(Utilities, DirectoryCheckGivesTheFullNameOrAnError) {
  env.write("sub/file", "");
  const std::string check = R"(do ^%DIREXST write "[",$get(X,"none"),"]",$get(ER),$get(RM),! kill ER,RM)";
  EXPECT_EQ(env.run("set X=\"sub\" " + check + " set X=\"/no/such\" " + check + " kill X " + check),
            "[" + env.path("sub") + "]\n[]1Invalid directory\n[none]\n");
  // A search for the same name again starts afresh, whatever the name.
  for (const std::string directory : {"sub", "/tmp", "/"})
    EXPECT_EQ(env.run("set ER=0,RM=\"kept\" for i=1:1:2 set X=\"" + directory +
                      "\" do CHKDIR^%DIREXST write X,ER,RM,!"),
              fmt::format("{0}0kept\n{0}0kept\n", directory == "sub" ? env.path("sub") : directory));
}

TEST_F(Utilities, PrinterStubAndEmptyRoutinesDoNothing) {
  EXPECT_EQ(env.run(R"(do ^%PRNSTUB,OPEN^%PRNSTUB,CLOSE^%PRNSTUB,^%NOOPRTN write $data(ER),!
                       do VALID^%PRNSTUB write ER,": ",RM,!)"),
            "0\n1: Not valid under KRX\n");
}

TEST_F(Utilities, SleeperWaitsThroughTheLibrary) {
  const int64_t slept = std::stoll(env.run("do ^%SLEEPER set t=$zut do SLEEP^%SLEEPER(.3) write $zut-t"));
  EXPECT_GE(slept, 300'000);
}

TEST_F(Utilities, StackSnapshotFillsTheNamedVariable) {
  const std::string shown = env.run(R"m(lock +^ACCOUNT(7) do ^%STKSNAP("SNAP(1)"),^%STKSNAP("^SNAP")
                                        zwrite SNAP write $data(^SNAP("S")),!)m");
  EXPECT_THAT(shown, HasSubstr("SNAP(1,\"D\",1)="));
  EXPECT_THAT(shown, HasSubstr("SNAP(1,\"L\",1)=\"LOCK ^ACCOUNT(7)"));
  EXPECT_THAT(shown, HasSubstr("SNAP(1,\"S\",1)=\"%STKSNAP+1^%STKSNAP"));
  EXPECT_THAT(shown, EndsWith("\n10\n"));
}

TEST_F(Utilities, OctalAndDecimalFunctions) {
  expect_values({
      {R"($$DECOCT^%BASE8(0)_" "_$$DECOCT^%BASE8(8)_" "_$$DECOCT^%BASE8(511)_" "_$$DECOCT^%BASE8(12.9))",
       "0 10 777 14"},
      {R"($$DECOCT^%BASE8(999999999999999999)_" "_$$DECOCT^%BASE8("99999999999999999999"))",
       "67405553164730777777 12657072742654303777777"},
      {R"($$OCTDEC^%BASE8(17)_" "_$$OCTDEC^%BASE8("19")_" "_$$OCTDEC^%BASE8("1x")_" "_$$OCTDEC^%BASE8(""))",
       "15 17 8 0"},
      {R"($$OCTDEC^%BASE8("7777777777777777777777"))", "73786976294838206463"},
  });
  EXPECT_THAT(env.error_of(R"(write $$OCTDEC^%BASE8($translate($justify("",100000)," ",7)))"),
              HasSubstr("NUMOFLOW"));
}

TEST_F(Utilities, OctalDialogueConvertsBothWays) {
  EXPECT_EQ(env.run("do ^%BASE8 do ^%BASE8 do ^%BASE8", "8\n12x\n17#\n\n"),
            "\nNumber (end with # for OCTAL):  8  8 decimal is 10 in octal"
            "\nNumber (end with # for OCTAL):  12x ... invalid format"
            "\nNumber (end with # for OCTAL):  17#  17 octal is 15 in decimal"
            "\nNumber (end with # for OCTAL):  \n");
  Process session = env.start_on_terminal("do ^%BASE8 write !,\"end\",!");
  session.answer("OCTAL):  ", "777#");
  session.expect("777 octal is 511 in decimal");
  session.expect("end");
  EXPECT_EQ(session.finish().status, 0);
}

TEST_F(Utilities, EnvironmentSwitchTakesTheRoutinesAndGlobalsOfALogicalName) {
  env.write("other/ROUTINE.m", "ROUTINE\twrite \"other\",! quit\n");
  env.set("TEST", "1");
  env.set("TEST_ROUTINES", env.path("other"));
  const std::string show = R"(write $zroutines,"|",$zgbldir,!)";
  // The runtime may add the object directory's source directory as it reads the path back.
  const std::string routines =
      before(env.run(R"(set $zroutines=")" + env.path("other") + R"(" write $zroutines,!)"), "\n");
  EXPECT_EQ(env.run("do ^%ENVSWAP " + show + " do ^ROUTINE", "TEST\n"),
            "Change KRX directory to:  TEST ... done\n" + routines + "|" + env.path("gbls/mumps.gld") +
                "\nother\n");
  EXPECT_EQ(
      env.run("set before=$zroutines_$zgbldir do ^%ENVSWAP write $zroutines_$zgbldir=before,!", "NOSUCH\n"),
      "Change KRX directory to:  NOSUCH ... invalid logical name.\n1\n");
  env.set("A_ROUTINES", env.path("other"));
  env.shell("cp gbls/mumps.gld a.gld && cp gbls/mumps.gld b.gld");
  env.set("A_GBLDIR", env.path("a.gld"));
  env.set("B_GBLDIR", env.path("b.gld"));
  EXPECT_EQ(env.run(R"(do CHANGE^%ENVSWAP("A") write $zroutines,"|",$zgbldir,!
                       do GBLDIR^%ENVSWAP("B") write $zgbldir,!)"),
            routines + "|" + env.path("a.gld") + "\n" + env.path("b.gld") + "\n");
}

// An empty routine path would find no routine after it, this entry's own routine included.
TEST_F(Utilities, EnvironmentSwitchKeepsTheProcessAsItWasWhereItCannotSwitchIt) {
  env.write("other/ROUTINE.m", "ROUTINE\twrite \"other\",! quit\n");
  env.shell("cp gbls/mumps.gld b.gld");
  env.set("GLOBALS", "1");
  env.set("GLOBALS_GBLDIR", env.path("b.gld"));
  env.set("EMPTY_ROUTINES", "");
  env.set("NOGLD_ROUTINES", env.path("other"));
  env.set("NOGLD_GBLDIR", env.path("missing.gld"));
  env.set("NORTN_ROUTINES", env.path("missing"));
  env.set("NORTN_GBLDIR", env.path("b.gld"));
  // Each call, and the error that it passes on.
  for (const auto& [call, error] : std::vector<std::pair<std::string, std::string>>{
           {R"(RTNDIR^%ENVSWAP("NOSUCH"))", ""},
           {R"(RTNDIR^%ENVSWAP("EMPTY"))", ""},
           {R"(CHANGE^%ENVSWAP("GLOBALS"))", ""},
           {R"(CHANGE^%ENVSWAP("EMPTY","GLOBALS"))", ""},
           {R"(CHANGE^%ENVSWAP("NOGLD"))", "ZGBLDIRACC"},
           {R"(CHANGE^%ENVSWAP("NORTN"))", "ZROSYNTAX"},
       }) {
    const Outcome shown = env.try_run(
        R"(set before=$zroutines_$zgbldir,$ztrap="zgoto "_$zlevel_":kept^"_$text(+0) do )" + call + R"(
                       @kept set $ztrap="" write $zstatus,!,$zroutines_$zgbldir=before,$$BLDPATH^%ENVPATH("a","b"),!)");
    EXPECT_THAT(shown.out, EndsWith("\n1a/b\n")) << call << shown.err;
    const std::string status = before(shown.out, "\n");
    EXPECT_EQ(status.empty(), error.empty()) << call;
    EXPECT_THAT(status, HasSubstr(error)) << call;
  }
  EXPECT_EQ(
      env.run("set before=$zroutines_$zgbldir do ^%ENVSWAP write $zroutines_$zgbldir=before,!", "GLOBALS\n"),
      "Change KRX directory to:  GLOBALS ... invalid logical name.\n1\n");
}

}  // namespace
}  // namespace hostlayer::test
