// The shell on a pipe: its lines, its commands and its reports of errors.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using namespace std::string_literals;

class Shell : public InEnvironment {
 protected:
  Shell() {
    env.add_routine("ABC", R"(@ABC ; A routine to try the shell on.
        quit
        @CALC(n) ; Divides.
        new x
        set x=1
        set x=x/n ; the "division"
        write x,!
        quit x
        ; a comment line with ";" inside
        @DEEP do DEEP
        quit)");
  }

  // The shell's output for these lines, which it ends at the end of its input, and what `after` writes.
  std::string shell(const std::string& lines, const std::string& after = "") {
    return env.run("do ^%PROGSH write \"<end>\",!\n" + after, lines);
  }
};

TEST_F(Shell, RunsTheLinesInTheProgrammersVariables) {
  const std::string shown =
      shell("set a=1,b(2)=\"x\"\n\nwrite a+1,!\nkill b set c=3\n", "write a,c,$data(b),$data(zzz),!");
  EXPECT_EQ(shown, "2> set a=1,b(2)=\"x\"\n2> \n2> write a+1,!\n2\n2> kill b set c=3\n2> <end>\n1300\n");
}

TEST_F(Shell, ShowsAnErrorInTheLineWithTheLine) {
  EXPECT_THAT(shell("write 1/0\nwrite \"on\",!\n"),
              HasSubstr("2> write 1/0\n\n write 1/0\n Attempt to divide by zero\n2> write \"on\",!\non\n"));
}

TEST_F(Shell, ShowsAnErrorInACalledRoutineWithTheLinesAroundIt) {
  EXPECT_THAT(shell("set x=$$CALC^ABC(0)\n"), HasSubstr(R"(
    CALC+3^ABC:  Attempt to divide by zero
    CALC(n) ; Divides.

     new x
     set x=1
 ->  set x=x/n ; the "division"
     write x,!
     quit x
2> )"));
}

TEST_F(Shell, ShowsOnlyTheMessageForAMissingRoutineOrLabel) {
  const std::string shown = shell("do ^NOSUCH\ndo NOPE^ABC\nLINK NOSUCH\n");
  EXPECT_THAT(shown, HasSubstr("2> do ^NOSUCH\n\n Error while zlinking \"NOSUCH\"\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> do NOPE^ABC\n\n Label referenced but not defined: NOPE\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> LINK NOSUCH\n\n Error while zlinking \"NOSUCH\"\n2> <end>"));
}

TEST_F(Shell, ACommandThatFailsShowsTheLine) {
  EXPECT_THAT(shell("SHOW 1abc\nDATE $H+\n"),
              AllOf(HasSubstr("\n SHOW 1abc\n"), HasSubstr("\n DATE $H+\n"), HasSubstr("<end>")));
}

TEST_F(Shell, HiddenVariablesAreNewedForEachLine) {
  const std::string shown =
      shell("set A=1,B=2,C=3\nHIDE\nHIDE A,B\nHIDE -C\nHIDE\nset A=9,C=9 write $data(B),!\nW\nHIDE -\nW\n",
            "write A,C,!");
  EXPECT_THAT(shown, HasSubstr("2> HIDE\nThere are no hidden variables\n"));
  EXPECT_THAT(shown, HasSubstr("2> HIDE\nHidden variables: A,B,C\n"));
  EXPECT_THAT(shown, HasSubstr("2> set A=9,C=9 write $data(B),!\n0\n2> W\nREAD("));
  EXPECT_THAT(shown, HasSubstr("2> HIDE -\nHidden variables are now visible\n2> W\nA=1\nB=2\nC=3\nREAD("));
  EXPECT_THAT(shown, EndsWith("<end>\n13\n"));
}

TEST_F(Shell, ShowAskAndDateReadTheNamedVariables) {
  const std::string shown = shell(
      "set X=\"old\",Y(1)=\"\",Y(1,2)=5,D=60000,I=1\nSH X,Y(I),Z\nASK Y(I)\nnew\nASK Q\n\n"
      "DATE D\nDATE 0\nDATE UNDEF\nwrite $$^%CALTEXT(+$H-1)=$$^%CALTEXT($H-1),!\n",
      "write Y(1),\"/\",Q,!");
  EXPECT_THAT(shown, HasSubstr("\n X Length=3\n X=old\n\n Y(I) Length=0, has descendant data\n Y(I)=\n\n"
                               " Z does not exist"));
  EXPECT_THAT(shown, HasSubstr("Y(I): new"));
  EXPECT_THAT(
      shown,
      HasSubstr("2> DATE D\n04/10/2005\n2> DATE 0\n12/31/1840\n2> DATE UNDEF\nInput date not defined\n"));
  EXPECT_THAT(shown, EndsWith("<end>\nnew/\n"));
}

TEST_F(Shell, ExamineAndFindSearchTheVariables) {
  const std::string shown = shell(
      "set AB=1,AC(1)=2,B=\"xabcx\",X(\"k\")=\"xabcx\",X(\"a\"\"b\",3)=\"abc\",ABC=1,%=\"abc\"\nEX A*\n"
      "EX 'A*,AB\nFIND abc\nEX *\n");
  EXPECT_THAT(shown, HasSubstr("2> EX A*\nAB=1\nABC=1\nAC(1)=2\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> EX 'A*,AB\nB=\"xabcx\"\nREAD("));
  EXPECT_THAT(shown, HasSubstr("X(\"k\")=\"xabcx\"\nAB=1\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> FIND abc\n\nB = xabcx\nX(\"a\"\"b\",3) = abc\nX(\"k\") = xabcx\n"));
  EXPECT_THAT(shown, HasSubstr("2> EX *\nAB=1\n"));  // Not the shell's own %.
}

TEST_F(Shell, FunctionListsTheTableByName) {
  env.run(R"(set ^KAVTBL(1,"TELLER")="Teller window|x|y|TLR^MAIN",^KAVTBL(1,"TELLSUM")="Totals|||SUM^MAIN"
             set ^KAVTBL(1,"CASH")="Cash|||^CSH")");
  const std::string shown = shell("FU TELL*\nFU\n");
  EXPECT_THAT(
      shown,
      HasSubstr("2> FU TELL*\n\n      TELLER  ( Calls TLR^MAIN ) Teller window\n"
                "     TELLSUM  ( Calls SUM^MAIN ) Totals\n2> FU\n\n        CASH  ( Calls ^CSH ) Cash\n"));
}

TEST_F(Shell, ListsTheLinesOfARoutine) {
  const std::string shown = shell("LC ABC\nLOAD ABC LT\nCE\nRF DIVISION\nP CALC+3\nZP ^%PROGSH:+1 LC\n");
  EXPECT_THAT(shown, HasSubstr("2> LC ABC\n\n12 lines, 170 bytes, 4 tags in ^ABC\n"));
  EXPECT_THAT(shown,
              HasSubstr("2> LOAD ABC LT\nABC\nABC ; A routine to try the shell on.\nCALC(n) ; Divides.\n"
                        "DEEP do DEEP\n2> CE\n\nABC  A routine to try the shell on.\nCALC(n)  Divides.\n"
                        "  the \"division\"\n  a comment line with \";\" inside\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> RF DIVISION\n\n  6  set x=x/n ; the \"division\"\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> P CALC+3\n\tset x=x/n ; the \"division\"\n2> "));
  EXPECT_THAT(shown, HasSubstr("2> ZP ^%PROGSH:+1 LC\n%PROGSH"));
  EXPECT_THAT(shown, HasSubstr("tags in ^%PROGSH\n2> <end>"));
}

TEST_F(Shell, EditsAndLinksRoutines) {
  env.add_program("editor", R"sh(printf 'NEW1 write "edited %s",!\n quit\n' "$(basename "$1")" >"$1")sh");
  env.set("EDITOR", env.path("bin/editor"));
  env.add_routine("%OLD", "write \"old\",!");
  const std::string shown = shell(
      "EDIT NEW1 do ^NEW1\ndo ^%OLD\nhang 1.1 set READ(\"LOAD\")=\"%OLD\"\nED\ndo ^%OLD\n"
      "$ sleep 1.1; echo ' write \"relinked\",!' >mrtns/_OLD.m\nZLI %OLD do ^%OLD\n");
  EXPECT_THAT(shown, HasSubstr("2> EDIT NEW1 do ^NEW1\nedited NEW1.m\n2> do ^%OLD\nold\n"));
  EXPECT_THAT(shown, HasSubstr("2> ED\n2> do ^%OLD\nedited _OLD.m\n"));
  EXPECT_THAT(shown, HasSubstr("2> ZLI %OLD do ^%OLD\nrelinked\n"));
}

TEST_F(Shell, KeepsItsSettingsForTheNextShell) {
  const std::string shown = shell("LOAD ABC\nTRAP\nTRAP 0\nTRAP 1\nSW\nSW 100\nSW\n",
                                  "write READ(\"LOAD\"),READ(\"WIDTH\"),! do ^%PROGSH");
  EXPECT_THAT(shown, HasSubstr("2> TRAP\n\nTrap: zgoto 4:ZT^%PROGSH\n2> TRAP 0\n\nError trap disabled\n"
                               "2> TRAP 1\n\nError trap enabled\n"));
  EXPECT_THAT(shown, HasSubstr("2> SW\n\x1b[?3h\n2> SW 100\n2> SW\n\x1b[?3l\n2> <end>\nABC80\n"));
}

TEST_F(Shell, AnErrorGoesToTheTrapThatIsSet) {
  const Outcome outcome = env.try_run("do ^%PROGSH write \"<end>\",!",
                                      "TRAP write \"mine \",$zstatus,! halt\nwrite 1/0\nwrite \"no more\"\n");
  EXPECT_THAT(outcome.out, HasSubstr("Error trap set to write \"mine \",$zstatus,! halt\n"));
  EXPECT_THAT(outcome.out, testing::ContainsRegex("mine 150373210,EXE\\^%PROGSH,%[A-Z]+-E-DIVZERO,"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("no more")));
}

TEST_F(Shell, OutputGoesToTheDeviceUntilItIsClosed) {
  const std::string shown = shell(
      "set IO=\"mine\",ER=\"mine\"\nOUTPUT out.lis\nwrite \"one\",!\nOUTPUT out.lis write \"two\",!\nwrite "
      "1/0\n"
      "OUTPUT\nwrite \"back\",!\nOUTPUT nodir/x.lis\nwrite $data(READ(\"IO\")),!\n",
      "write IO,ER,!");
  EXPECT_EQ(env.read("out.lis"), "one\ntwo\n");
  EXPECT_THAT(shown, HasSubstr("2> write 1/0\n\n write 1/0\n Attempt to divide by zero\n2> OUTPUT\n"
                               "2> write \"back\",!\nback\n2> OUTPUT nodir/x.lis\nCannot open nodir/x.lis"));
  EXPECT_THAT(shown, EndsWith("\n0\n2> <end>\nminemine\n"));
}

TEST_F(Shell, HelpIsWrittenBeforeTheRestOfTheLine) {
  const std::string shown = shell("HELP write \"after\",!\n");
  EXPECT_THAT(
      shown,
      HasSubstr("2> HELP write \"after\",!\n\n Shell commands (may be abbreviated):\n$ DCL command\n"));
  EXPECT_THAT(shown, HasSubstr("Write\n  Argumentless write is supported\n\nafter\n2> <end>"));
}

TEST_F(Shell, RunsHostCommandsAndListsTheRoutineDirectory) {
  env.write("mrtns/AB1.m", "");
  env.write("mrtns/XY.m", "");
  env.write("mrtns/_ZP.m", "");
  const Outcome outcome = env.try_run("do ^%PROGSH",
                                      "$ echo from the shell\nRD AB1*,XY?m\nRD %ZP*\n"
                                      "set READ(\"RD\")=READ(\"RD\")_\"/\"\nRD XY*\nRD ;touch${IFS}hit\n");
  EXPECT_THAT(outcome.out, HasSubstr("2> $ echo from the shell\nfrom the shell\n"));
  const std::string listed = env.path("mrtns/AB1.m") + "\n" + env.path("mrtns/XY.m") + "\n";
  EXPECT_THAT(outcome.out, HasSubstr("2> RD AB1*,XY?m\n" + listed));
  EXPECT_THAT(outcome.out, HasSubstr("2> RD %ZP*\n" + env.path("mrtns/_ZP.m") + "\n"));
  EXPECT_THAT(outcome.out, HasSubstr("2> RD XY*\n" + env.path("mrtns/XY.m") + "\n"));
  EXPECT_THAT(outcome.err, HasSubstr("cannot access '" + env.path("mrtns/;touch${IFS}hit") + "'"));
  EXPECT_FALSE(env.has("hit"));
}

TEST_F(Shell, ListsSourcesThatTheCompilerWouldRefuse) {
  const std::string long_text(100'000, 'a');
  env.write("mrtns/LONG.m", "LONG ; long\n set x=\"" + long_text + "\" ; end\n quit\n");
  env.write("mrtns/NOEND.m", "NOEND ; no end\n quit ; last");
  env.write("mrtns/CRLF.m", "CRLF ; dos\r\n set x=1 ; c\r\n quit\r\n");
  env.write("mrtns/BIN.m", "BIN ; bin\n set x=\"\0\1\xff\" ; b\0in\n\n quit\n"s);
  const std::string shown =
      shell("LC LONG\nLOAD LONG RF END\nCE NOEND\nLC CRLF\nCE CRLF\nLC BIN\nLOAD BIN RF *b??n*\n");
  EXPECT_THAT(shown, HasSubstr("2> LC LONG\n\n4 lines, 100,035 bytes, 2 tags in ^LONG\n"));
  EXPECT_THAT(shown, HasSubstr("2> LOAD LONG RF END\n\n  2  set x=\"" + long_text + "\" ; end\n"));
  EXPECT_THAT(shown, HasSubstr("2> CE NOEND\n\nNOEND  no end\n  last\n"));
  EXPECT_THAT(shown,
              HasSubstr("2> LC CRLF\n\n4 lines, 31 bytes, 2 tags in ^CRLF\n2> CE CRLF\n\nCRLF  dos\n  c\n"));
  EXPECT_THAT(shown, HasSubstr("2> LC BIN\n\n5 lines, 36 bytes, 2 tags in ^BIN\n"));
  EXPECT_THAT(shown, HasSubstr("RF *b??n*\n\n  2  set x=\"\0\1\xff\" ; b\0in\n2> <end>"s));
}

}  // namespace
}  // namespace hostlayer::test
