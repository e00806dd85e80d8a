// %STEPKIT as an operator runs it, and the upgrade files that it writes, read back by the loaders.

#include <filesystem>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Stepkit : public InEnvironment {
 protected:
  Stepkit() {
    // The operator's pauses are the product's; the tests need not sit through them.
    env.set("STANDIN_WAIT_SCALE", "0");
    env.write("out/.keep", "");
    env.write("mrtns/ABC.m", "ABC\t; shipped\n\tquit\n");
    env.write("mrtns/FEE1.m", "FEE1\t; kept at home\n\tquit\n");
    env.write("crtns/XYZ.m", "XYZ\t; compiled\n\tquit\n");
    env.write("mrtns/ZCUS.m", "ZCUS\t; the customer's\n\tquit\n");
    env.run(R"(set ^CUVAR("%VN")="4.0 release"
               set ^DBTBL("SYSDEV",1)="one",^DBTBL("SYSDEV",1,"AB")="ab",^DBTBL("SYSDEV",1,"z")="lower"
               set ^DBTBL("SYSDEV",13,"ZIP",1)="zip",^DBTBL("OTHER",1)="other"
               set ^KAVTBL(0,5)="function",^KAVTBL(1,"%M")="menu",^KAVTBL(2,1,1)="two",^KAVTBL(9)="nine"
               set ^STBL("X",1)="table",^TRN("@b",1)="code",^TRN("@b",1,2)="deeper",^TRN("c",2)="code"
               set ^UTBL("ABC")="top",^UTBL("ABC",1)="below",^CNVTBL(1)="conversion"
               set ^ABC(1)="no",^ABC(1,2)="misc",^XYZ=1)");
  }

  std::string answers(const std::string& directory, const std::string& rest) {
    return "\n\n" + directory + "\n" + rest;
  }
  // No tape, no miscellaneous globals, no custom routines.
  std::string build_into(const std::string& directory) {
    return env.run("do ^%STEPKIT", answers(directory, "N\nN\nN\n"));
  }
  std::string files_in(const std::string& directory) {
    return join(list_directory(env.path(directory)), " ");
  }
};

TEST_F(Stepkit, WritesTheUpgradeFilesOfTheVersion) {
  const std::string misc = "Y\nABC(1,\n" + std::string(14, '\n') + "N\n";
  const std::string shown = env.run("do ^%STEPKIT", answers(env.path("out"), "N\n" + misc + "Y\nZCUS\n\n"));
  EXPECT_THAT(shown, HasSubstr("\n  Custom Routines:\n ----------------\n\nRoutine:  ZCUS"));
  EXPECT_THAT(shown, HasSubstr("The following 2 routines are being output to " + env.path("out/V40.RO1")));
  EXPECT_THAT(shown, HasSubstr("RMS files for version 4.0 done at "));
  EXPECT_THAT(shown, HasSubstr("Process completed at "));
  EXPECT_EQ(join(list_directory(env.path("out")), " "),
            ".keep V40.GBL1 V40.GBL2 V40.GBL3 V40.GBL4 V40.GBL5 V40.RO1 V40.RO2");

  Environment customer;
  for (const std::string type : {"GBL1", "GBL2", "GBL3", "GBL4", "GBL5", "RO1", "RO2"})
    customer.write("V40." + type, env.read("out/V40." + type));
  customer.write("main/.keep", "");
  customer.write("compiled/.keep", "");
  EXPECT_EQ(
      customer.run(R"(for type=1:1:5 set IO="V40.GBL"_type do ^%DATAFEED
                            for global="^DBTBL","^KAVTBL","^STBL","^TRN","^UTBL","^CNVTBL","^ABC" zwrite @global
                            set IO="V40.RO1",RTNDIR="main" open IO do ^%MIGCODE
                            set IO="V40.RO2",RTNDIR="compiled" open IO do ^%MIGCODE)"),
      "^DBTBL(\"SYSDEV\",1)=\"one\"\n^DBTBL(\"SYSDEV\",1,\"AB\")=\"ab\"\n"
      "^DBTBL(\"SYSDEV\",13,\"ZIP\",1)=\"zip\"\n^KAVTBL(0,5)=\"function\"\n^KAVTBL(1,\"%M\")=\"menu\"\n"
      "^KAVTBL(2,1,1)=\"two\"\n^STBL(\"X\",1)=\"table\"\n^TRN(\"@b\",1)=\"code\"\n^TRN(\"c\",2)=\"code\"\n"
      "^UTBL(\"ABC\")=\"top\"\n^CNVTBL(1)=\"conversion\"\n^ABC(1,2)=\"misc\"\n");
  EXPECT_EQ(join(list_directory(customer.path("main")), " "), ".keep ABC.m ABC.o ZCUS.m ZCUS.o");
  EXPECT_EQ(join(list_directory(customer.path("compiled")), " "), ".keep XYZ.m XYZ.o");
  EXPECT_EQ(customer.read("compiled/XYZ.m"), env.read("crtns/XYZ.m"));
}

TEST_F(Stepkit, ChecksTheFieldsOfItsScreens) {
  env.write("spool/.keep", "");
  for (const char* directory : {"k*y", "kAy", "kBy"}) env.write(directory + std::string("/.keep"), "");
  env.add_routine("UPGCHK", R"(quit
                   @check(X) new ER,RM set ER=0,RM="" do RMS^%STEPKIT quit ER_"|"_RM)");
  const std::string files_before = files_in(".");
  expect_values({{R"m($$check("MISCHK","ABC(1,"))m", "0|"},
                 {R"m($$check("MISCHK","XYZ(1,"))m", "1|Global not defined"},
                 {R"m($$check("MISCHK","ABC(9)"))m", "1|Global not defined"},
                 {R"m($$check("MISCHK","ABC(1,2"))m", "0|"},
                 {R"m($$check("MISCHK","ABC("))m", "0|"},
                 {R"m($$check("MISCHK",""))m", "0|"},
                 {R"m($$check("MISCHK","abc"))m", "1|Invalid syntax "},
                 {R"m($$check("MISCHK","NOPE(1)"))m", "1|Invalid GLobal "},
                 {R"m($$check("MISCHK","ABC(""x"))m", "1|Invalid global specification"},
                 {R"m($$check("ROUCHK","ABC"))m", "W| "},
                 {R"m($$check("ROUCHK","NOPE"))m", "1|Invalid routine"},
                 {R"m($$check("RMS",""))m", "1|Enter a directory name.|"},
                 {R"m($$check("RMS","missing"))m", "1|Invalid Directory|missing"},
                 {R"m($$check("RMS","KAVU_SPOOL"))m", "0||" + env.path("spool")},
                 {R"m($$check("RMS","out"))m", "0||out"},
                 {R"m($$check("RMS","k*y"))m", "1|Invalid Directory|k*y"},
                 {R"m($$check("RMS","k?y/"))m", "1|Invalid Directory|k?y/"},
                 {R"m($$check("RMS","DKA0:[R*]"))m", "1|Invalid Directory|DKA0:[R*]"},
                 {R"m($$check("RMS","DKA0:[REL...]"))m", "1|Invalid Directory|DKA0:[REL...]"}},
                R"(goto start
                   @check(label,X) new ER,RM set ER=0,RM="" do @(label_"^%STEPKIT") quit ER_"|"_RM_$select(label="RMS":"|"_X,1:"")
                   @start)");
  EXPECT_EQ(files_in("out"), ".keep");
  // A VMS directory is no directory here, and the file that the check makes goes whatever the outcome.
  EXPECT_THAT(env.value_of(R"m($$check^UPGCHK("DKA0:[REL]"))m"), StartsWith("1|"));
  EXPECT_EQ(files_in("."), files_before);
  EXPECT_EQ(trim_right(env.run("set ROU=\"ABC\" do ERRW^%STEPKIT"), "\n"), "\nError writing routine ABC");
}

TEST_F(Stepkit, RefusesADirectoryThatItCannotUseAndWritesNothing) {
  env.write("out $(touch pwned)/.keep", "");
  const std::string shown =
      env.run("do ^%STEPKIT", "\n\n\nmissing\n" + env.path("out $(touch pwned)") + "\n");
  EXPECT_THAT(shown, HasSubstr("RMS directory: \n  Enter a directory name.\nRMS directory: missing\n"
                               "  Invalid Directory\nRMS directory: "));
  EXPECT_THAT(shown, HasSubstr("pwned)\n  Invalid Directory\n"));
  EXPECT_THAT(shown, Not(HasSubstr("begun at")));
  EXPECT_EQ(files_in("out $(touch pwned)"), ".keep");
  EXPECT_FALSE(env.has("pwned"));
}

TEST_F(Stepkit, TakesADirectoryWithShellCharactersAsItIsWithOrWithoutItsSlash) {
  for (const std::string directory : {"a;b&c|d", "a;b&c|d/"}) {
    env.write("a;b&c|d/.keep", "");
    EXPECT_THAT(build_into(env.path(directory)), HasSubstr("Process completed at "));
    EXPECT_EQ(files_in("a;b&c|d"), ".keep V40.GBL1 V40.GBL2 V40.GBL3 V40.GBL4 V40.GBL5 V40.RO1 V40.RO2");
    // No other user may change what the next upgrade installs.
    EXPECT_EQ(std::filesystem::status(env.path("a;b&c|d/V40.RO1")).permissions(),
              std::filesystem::perms(0664));
    std::filesystem::remove_all(env.path("a;b&c|d"));
  }
  EXPECT_FALSE(env.has("b")) << "the shell ran no part of the name";
}

TEST_F(Stepkit, EndsBeforeItWritesAnythingForAVersionWithoutUpgradeFiles) {
  const struct {
    std::string set_up, shown;
  } cases[] = {
      {R"(kill ^CUVAR("%VN"))", "Cannot continue. Check value of ^CUVAR(\"%VN\")."},
      {R"(set ^CUVAR("%VN")=0)", "Cannot continue. Check value of ^CUVAR(\"%VN\")."},
      {R"(set ^CUVAR("%VN")="5.1")", "Cannot continue. Version 5.1 has no upgrade files."},
  };
  for (const auto& [set_up, shown] : cases) {
    const std::string output = env.run(set_up + " do ^%STEPKIT", answers(env.path("out"), "N\nN\nN\n"));
    EXPECT_THAT(output, EndsWith(shown + "\n")) << set_up;
    EXPECT_THAT(output, Not(HasSubstr("RMS directory"))) << set_up;
  }
  EXPECT_EQ(files_in("out"), ".keep");
}

TEST_F(Stepkit, GoesOnPastAFileThatItCannotOpenAndSaysSoAtTheEnd) {
  env.write("out/V40.GBL3/.keep", "");
  env.write("out/V40.RO2/.keep", "");
  const std::string shown = build_into(env.path("out"));
  EXPECT_THAT(shown, HasSubstr("\n\nUnable to open " + env.path("out/V40.GBL3")));
  EXPECT_THAT(shown, HasSubstr("\nUnable to open " + env.path("out/V40.RO2") + ": "));
  EXPECT_THAT(shown,
              EndsWith("\n\aThese upgrade files were not written: V40.GBL3, V40.GBL4, V40.GBL5, V40.RO2\n"));
  EXPECT_EQ(files_in("out"), ".keep V40.GBL1 V40.GBL2 V40.GBL3 V40.RO1 V40.RO2");
}

TEST_F(Stepkit, LogsAnErrorAndEndsTheRun) {
  env.add_routine("%DATADUMP", "quit\n@EXT(spec) set x=1/0 quit\n@EXIT quit");
  env.write("spool/.keep", "");
  const std::string shown = build_into(env.path("out"));
  EXPECT_THAT(shown, HasSubstr("Now creating RMS file V40.GBL1 to directory " + env.path("out/") + " at "));
  EXPECT_THAT(shown, HasSubstr("\nProcess aborted at "));
  EXPECT_THAT(shown, Not(HasSubstr("V40.RO1")));
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("DIVZERO"));
}

TEST_F(Stepkit, EndsTheRunAtANodeThatItsFilesCannotCarry) {
  env.write("spool/.keep", "");
  const std::string misc = "Y\nABC(1,\n" + std::string(14, '\n') + "N\n";
  for (const auto& [node, why] :
       {std::pair{R"(^ABC(1,3)="a"_$C(10)_"b")", "a value that holds a line feed: ^ABC(1,3)"},
        {R"(^ABC(1,$J("",995))=1)", "a reference longer than 999 characters: ^ABC(1,"}}) {
    env.run("kill ^ABC(1) set ^ABC(1,2)=\"misc\"," + std::string(node));
    EXPECT_THAT(env.run("do ^%STEPKIT", answers(env.path("out"), "N\n" + misc + "N\n")),
                HasSubstr("\nProcess aborted at "));
    EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr(why));
  }
}

TEST_F(Stepkit, CopiesTheFilesToTheTapeThatTheOperatorChooses) {
  const std::string shown = env.run("do ^%STEPKIT", answers(env.path("out"), "Y\nN\nN\n\nA\nY\n"));
  EXPECT_THAT(shown, HasSubstr("Tape option: A\n"));
  EXPECT_THAT(shown, HasSubstr(" RMS files now loaded on to tape on MUB0 at "));
  EXPECT_THAT(env.run("do ^%STEPKIT", answers(env.path("out"), "Y\nN\nN\n\n")),
              HasSubstr("Tape creation aborted at "));
}

}  // namespace
}  // namespace hostlayer::test
