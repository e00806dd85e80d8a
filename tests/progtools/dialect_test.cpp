// %DIALECT as a programmer runs it: routines selected at the prompt, their sources rewritten, and
// DIALECT.LOG.

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Dialect : public InEnvironment {
 protected:
  // A source in mrtns/, byte for byte.
  void add_source(const std::string& routine, std::string_view contents) {
    env.write(source(routine), contents);
  }
  static std::string source(const std::string& routine) {
    return "mrtns/" + replace_all(routine, "%", "_") + ".m";
  }

  // Has the selector give these routines of mrtns/, whether they are there or not.
  void select(const std::vector<std::string>& routines) {
    std::string code = fmt::format("@%PICKRTN set %ZR={}", routines.size());
    for (const std::string& routine : routines) code += fmt::format(",%ZR(\"{}\")=\"mrtns/\"", routine);
    env.add_routine("%PICKRTN", code + " quit");
  }

  // Runs the converter with these answers, and gives what it wrote with the environment's directory left
  // out of the paths.
  std::string convert(const std::string& answers, const std::string& code = "do ^%DIALECT") {
    return without_home(env.run(code, answers));
  }
  std::string without_home(const std::string& text) const { return replace_all(text, env.home() + "/", ""); }
  std::string log() const { return without_home(env.read("DIALECT.LOG")); }

  std::string heading() {
    if (date_.empty()) date_ = env.value_of("$$^%CALTEXT($horolog)");
    return fmt::format("\fKRX SYNTAX CONVERSION{:99}{}\n\nROUTINE   LIN  TYPE INTERSYSTEMS / BRACKHOLM\n{}\n",
                       "", date_, std::string(130, '-'));
  }

  ino_t inode(const std::string& routine) const {
    struct stat status {};
    ::stat(env.path(source(routine)).c_str(), &status);
    return status.st_ino;
  }

  std::string date_;
};

constexpr std::string_view old_routine =
    "OLD\t; Reads a file\n"
    "\tS $ZT=\"ERR\"\n"
    "\tU 0:(0:\"S\") R X U IO:(80:\"A\")\n"
    "\tO FILE:\"R\" U FILE:80\n"
    "\tS Y=$ZF(\"FREEBLOCKS\",DEV),N=$ZN\n"
    "\tB 0 W \"HI\" B 1\n"
    "\tI %SYS=\"VAX\" W $ZE\n"
    "\tZL X\n"
    "\tS X=^[DIR]GLB\n"
    "\t; S $ZT=\"\"\n"
    "\tQ\n"
    "ERR\tW $ZE Q\n";

TEST_F(Dialect, ConvertsAnOldRoutineAndReportsWhatItDid) {
  add_source("OLD", old_routine);
  add_source("CLEAN", "CLEAN\t; Nothing old\n\tW !,\"HI\" Q\n");
  add_source("ZLONLY", "ZLONLY\tZL X\n\tS X=^[DIR]GLB\n\tQ\n");
  add_source("KRXOLD", "KRXOLD\tB 0\n");
  const ino_t unchanged[] = {inode("CLEAN"), inode("ZLONLY"), inode("KRXOLD")};

  const std::string output = convert("OLD\nCLEAN\nZLONLY\nKRXOLD\n\n");
  EXPECT_THAT(output, StartsWith("\n\nConvert files from RTQ to KRX\nRoutine:  OLD"));
  EXPECT_THAT(output, HasSubstr("Routine:  \n\nOutput report to DIALECT.LOG\nCLEAN\nOLD .. Filed\nZLONLY\n"
                                "Conversion complete "));

  EXPECT_EQ(env.read(source("OLD")),
            "OLD\t; Reads a file\n"
            "\tN $ZT S $ZT=\"ZG \"_$ZL_\":ERR^\"_$T(+0)\n"
            "\tD TERM^%DEVPARM(0,\"NOECHO\") R X U IO:(WI=80:ES:ECHO)\n"
            "\tO FILE:(READ) U FILE:WI=80\n"
            "\tS Y=$$FREEBLK^%OSLAYER(DEV),N=$T(+0)\n"
            "\tD DISABLE^%CTLCKEY W \"HI\" D ENABLE^%CTLCKEY\n"
            "\tI $$^%OSKIND=\"KRX\" W $ZS\n"
            "\tZL X\n"
            "\tS X=^[DIR]GLB\n"
            "\t; S $ZT=\"\"\n"
            "\tQ\n"
            "ERR\tW $ZS Q\n");
  EXPECT_EQ(env.read(source("KRXOLD")), "KRXOLD\tB 0\n");
  EXPECT_THAT(std::vector<ino_t>({inode("CLEAN"), inode("ZLONLY"), inode("KRXOLD")}),
              testing::ElementsAreArray(unchanged));

  EXPECT_EQ(log(), heading() +
                       "\nmrtns/OLD.m"
                       "\n            2  $ZT  \tS $ZT=\"ERR\"\n"
                       "                    \tN $ZT S $ZT=\"ZG \"_$ZL_\":ERR^\"_$T(+0)\n"
                       "\n            3  U    \tU 0:(0:\"S\") R X U IO:(80:\"A\")\n"
                       "                    \tD TERM^%DEVPARM(0,\"NOECHO\") R X U IO:(WI=80:ES:ECHO)\n"
                       "\n            4  O,U  \tO FILE:\"R\" U FILE:80\n"
                       "                    \tO FILE:(READ) U FILE:WI=80\n"
                       "\n            5  $ZF,$ZN\n"
                       "                    \tS Y=$ZF(\"FREEBLOCKS\",DEV),N=$ZN\n"
                       "                    \tS Y=$$FREEBLK^%OSLAYER(DEV),N=$T(+0)\n"
                       "\n            6  B 0,B 1\n"
                       "                    \tB 0 W \"HI\" B 1\n"
                       "                    \tD DISABLE^%CTLCKEY W \"HI\" D ENABLE^%CTLCKEY\n"
                       "\n            7  $Z,$ZE,%SYS\n"
                       "                    \tI %SYS=\"VAX\" W $ZE\n"
                       "                    \tI $$^%OSKIND=\"KRX\" W $ZS\n"
                       "\n            8  ZL   \tZL X\n"
                       "                    \tZL X\n"
                       "\n            9  ^[   \tS X=^[DIR]GLB\n"
                       "                    \tS X=^[DIR]GLB\n"
                       "\n           12  $Z,$ZE\n"
                       "                    ERR\tW $ZE Q\n"
                       "                    ERR\tW $ZS Q\n"
                       "\nmrtns/ZLONLY.m"
                       "\n            1  ZL   ZLONLY\tZL X\n"
                       "                    ZLONLY\tZL X\n");
}

TEST_F(Dialect, WritesOpensAndUsesThatThisRuntimeCompiles) {
  add_source("OPENS",
             "OPENS\tO F:\"W\" O F:\"WN\",G:\"WEV\" O F:\"RF\":5 O 47:(\"RF\":80:2048)\n"
             "\tU 0:(0:\"S\") U IO:(80:\"A\") O F:80 U F:80\n\tQ\n");
  convert("OPENS\n\n");
  EXPECT_THAT(env.read(source("OPENS")),
              HasSubstr("\tO F:(REC=512) O F:(NEWV:REC=512),G:(REC=512:EBC:VAR) "));
  const Outcome compiled = env.shell("\"$gtm_dist/mumps\" -noobject " + env.path(source("OPENS")));
  EXPECT_EQ(compiled.out + compiled.err, "");
  EXPECT_EQ(compiled.status, 0);
}

TEST_F(Dialect, ChangesOnlyTheCodeOfRoutinesWhoseLabelsEndAtABlank) {
  const std::string head = "BLK ;XX/YY - Tables\r\n ;;1.0;KIT\r\n";
  const std::string tables = "TBL ;;272C32AB 0EDED163\r\n ;;$ZT=\"G \"_X\r\n";
  add_source("BLK", head + " U IO:80 W \"B 0\",$ZNSPACE ; B 0\r\n" + tables);
  convert("BLK\n\n");
  EXPECT_EQ(env.read(source("BLK")), head + " U IO:WI=80 W \"B 0\",$ZNSPACE ; B 0\r\n" + tables);
  EXPECT_THAT(log(), EndsWith("\nmrtns/BLK.m\n            3  $Z,U  U IO:80 W \"B 0\",$ZNSPACE ; B 0\n"
                              "                     U IO:WI=80 W \"B 0\",$ZNSPACE ; B 0\n"));
}

TEST_F(Dialect, EndsAtOnceWhenNothingIsSelectedOrTheReportCannotBeWritten) {
  env.write("DIALECT.LOG", "the last report\n");
  EXPECT_EQ(convert("\n"), "\n\nConvert files from RTQ to KRX\nRoutine:  \n");
  EXPECT_EQ(env.read("DIALECT.LOG"), "the last report\n");

  std::filesystem::remove(env.path("DIALECT.LOG"));
  ASSERT_EQ(::mkfifo(env.path("DIALECT.LOG").c_str(), 0644), 0);
  add_source("OLD", "OLD\tB 0\n");
  select({"OLD"});
  EXPECT_EQ(
      convert(""),
      "\n\nConvert files from RTQ to KRX\n\n*** Cannot create DIALECT.LOG: No such device or address ***\n");
  EXPECT_EQ(env.read(source("OLD")), "OLD\tB 0\n");
}

TEST_F(Dialect, TakesTheUpperCaseSourceFirstAndKeepsItsMode) {
  add_source("TWO", "TWO\tB 0\n");
  env.write("mrtns/TWO.M", "TWO\tB 1\n");
  ::chmod(env.path("mrtns/TWO.M").c_str(), 0640);
  add_source("%PCT", "%PCT\tW $ZE\n");
  EXPECT_THAT(convert("TWO\n%PCT\n\n"), HasSubstr("\n%PCT .. Filed\nTWO .. Filed\n"));
  EXPECT_EQ(env.read("mrtns/TWO.M"), "TWO\tD ENABLE^%CTLCKEY\n");
  EXPECT_EQ(env.read(source("TWO")), "TWO\tB 0\n");
  EXPECT_EQ(env.read(source("%PCT")), "%PCT\tW $ZS\n");
  struct stat status {};
  ::stat(env.path("mrtns/TWO.M").c_str(), &status);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_THAT(log(), HasSubstr("\nmrtns/TWO.M\n"));
}

TEST_F(Dialect, AwkwardSourcesNeitherHangNorBreakAndNoneIsLeftHalfWritten) {
  const std::string long_line = "\tS X=\"" + std::string(100'000, 'x') + "\" B 0 W $ZE";
  const std::string bytes("\tW \"\0\xff\x1b\" B 1\n", 13);
  add_source("CRLF", "CRLF\tB 0\r\n\tQ\r\n");
  add_source("NOEND", "NOEND\tQ\n\tB 0");
  add_source("BYTES", bytes);
  add_source("LONG", long_line + "\n");
  add_source("EMPTY", "");
  ASSERT_EQ(::mkfifo(env.path(source("FIFO")).c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(env.path(source("DIR")).c_str(), 0755), 0);
  select({"BYTES", "CRLF", "DIR", "EMPTY", "FIFO", "GONE", "LONG", "NOEND"});

  EXPECT_THAT(convert(""),
              HasSubstr("\nBYTES .. Filed\nCRLF .. Filed\nDIR\nEMPTY\nFIFO\nGONE\nLONG .. Filed\n"
                        "NOEND .. Filed\nConversion complete "));
  EXPECT_EQ(env.read(source("CRLF")), "CRLF\tD DISABLE^%CTLCKEY\r\n\tQ\r\n");
  EXPECT_EQ(env.read(source("NOEND")), "NOEND\tQ\n\tD DISABLE^%CTLCKEY");
  EXPECT_EQ(env.read(source("BYTES")), std::string("\tW \"\0\xff\x1b\" D ENABLE^%CTLCKEY\n", 27));
  EXPECT_EQ(env.read(source("LONG")),
            "\tS X=\"" + std::string(100'000, 'x') + "\" D DISABLE^%CTLCKEY W $ZS\n");
  EXPECT_EQ(env.read(source("EMPTY")), "");
  const std::string report = log();
  EXPECT_THAT(report, HasSubstr("\n **** mrtns/DIR.m currently locked ****\n"));
  EXPECT_THAT(report, HasSubstr("\n **** mrtns/FIFO.m currently locked ****\n"));
  EXPECT_THAT(report, HasSubstr("\n *** mrtns/GONE.m not found ***\n"));
  EXPECT_THAT(report, HasSubstr("\n            1  B 0  CRLF\tB 0\n"));
  EXPECT_THAT(report, HasSubstr("\n            1  $Z,$ZE,B 0\n                    " + long_line + "\n"));
  EXPECT_EQ(env.shell("ls mrtns | grep -c new || true").out, "0\n");
}

// FAIL meets an error in its second line, where the platform is asked about $ZF, and NEXT follows it.
class DialectError : public Dialect {
 protected:
  DialectError() { env.add_routine("%OSKIND", "@%OSKIND() quit 1/0"); }

  void add_sources() {
    add_source("FAIL", failing);
    add_source("NEXT", "NEXT\tB 1\n");
    select({"FAIL", "NEXT"});
  }

  const std::string failing = "FAIL\tB 0\n\tS X=$ZF(\"ODD\",1)\n";
};

TEST_F(DialectError, TheOperatorGoesOnOrStopsAndTheCallerCarriesOn) {
  const std::string code =
      "write \"level \",$zlevel,! do nest write !,\"back at \",$zlevel,!\n"
      "quit\n"
      "@nest do ^%DIALECT quit";
  for (const std::string answer : {"Y", "N"}) {
    add_sources();
    const std::string output = convert(answer + "\n", code);
    const std::string level = before(after(output, "level "), "\n");
    EXPECT_THAT(output, EndsWith("\nback at " + level + "\n"));

    const std::string status = before(after(output, "\nFAIL\n*** "), " ***\nContinue? Y\b");
    EXPECT_THAT(status, HasSubstr("DIVZERO"));
    EXPECT_THAT(log(), HasSubstr("\nmrtns/FAIL.m\n            1  B 0  FAIL\tB 0\n"
                                 "                    FAIL\tD DISABLE^%CTLCKEY\n"
                                 "\n*** " +
                                 status + " ***\n"));
    EXPECT_EQ(env.read(source("FAIL")), failing);
    if (answer == "Y") {
      EXPECT_THAT(output, HasSubstr("Continue? Y\b\nNEXT .. Filed\nConversion complete "));
      EXPECT_EQ(env.read(source("NEXT")), "NEXT\tD ENABLE^%CTLCKEY\n");
    } else {
      EXPECT_THAT(output, HasSubstr("Continue? Y\b\nConversion complete "));
      EXPECT_EQ(env.read(source("NEXT")), "NEXT\tB 1\n");
    }
  }
}

TEST_F(DialectError, AnUnansweredQuestionGoesOnAfterTenSeconds) {
  add_sources();
  Process session = env.start("do ^%DIALECT");
  session.expect("\nFAIL\n*** ");
  session.expect(" ***\nContinue? Y\b");
  session.expect("\nNEXT .. Filed\nConversion complete ");
  session.finish();
  EXPECT_EQ(env.read(source("FAIL")), failing);
}

// A name that leaves no room in the directory for the new file that is to take the source's place.
TEST_F(Dialect, ASourceThatCannotBeWrittenStaysAsItWas) {
  const std::string routine = "L" + std::string(249, 'x');
  add_source(routine, "\tB 0\n");
  add_source("NEXT", "NEXT\tB 1\n");
  select({routine, "NEXT"});
  const std::string output = convert("\n");
  EXPECT_THAT(output, HasSubstr(routine + " .. File\n*** "));
  EXPECT_THAT(output,
              HasSubstr("Cannot write mrtns/" + routine + ".m: File name too long ***\nContinue? Y\b"));
  EXPECT_THAT(output, HasSubstr("\nNEXT .. Filed\n"));
  EXPECT_EQ(env.read(source(routine)), "\tB 0\n");
  EXPECT_EQ(env.shell("ls mrtns | grep -c new || true").out, "0\n");
}

TEST_F(Dialect, APageHoldsLinesUntilFewerThanFourRowsRemain) {
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "\tB 0\n";
  add_source("MANY", lines);
  select({"MANY"});
  convert("");
  const std::vector<std::string> pages = split(log(), "\f");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(split_lines(pages[1]).size(), 4u + 1 + 18 * 3);
  EXPECT_THAT(pages[1], HasSubstr("\n           18  B 0  \tB 0\n"));
  EXPECT_EQ("\f" + pages[2], heading() +
                                 "\n           19  B 0  \tB 0\n                    \tD DISABLE^%CTLCKEY\n"
                                 "\n           20  B 0  \tB 0\n                    \tD DISABLE^%CTLCKEY\n");
}

}  // namespace
}  // namespace hostlayer::test
