// The converter's rules, classes and line handling, as pure functions over text.

#include "progtools/dialect/line.h"
#include "progtools/dialect/routine.h"
#include "progtools/dialect/rules.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using dialect::Edit;
using dialect::Platform;

struct RuleCase {
  std::string line;
  std::string rewritten;  // Empty: the line stays as it is, and no rewrite is made.
};

void expect_rule(Edit (*rule)(std::string_view), const std::vector<RuleCase>& cases) {
  for (const auto& [line, rewritten] : cases) {
    const Edit edit = rule(line);
    EXPECT_EQ(edit.line, rewritten.empty() ? line : rewritten) << line;
    EXPECT_EQ(edit.rewrote, !rewritten.empty()) << line;
  }
}

TEST(DialectRules, UseTakesTheNewDeviceParameters) {
  expect_rule(dialect::rewrite_use,
              {
                  {" U IO:80", " U IO:WI=80"},
                  {" U IO:200", " U IO"},
                  {" U IO:0", " U IO"},
                  {R"( U IO:(80:"S"))", " U IO:(WI=80:NOECHO)"},
                  {R"( U IO:(0:"A"))", " U IO:(ES:ECHO)"},
                  {R"( U IO:(80:""))", " U IO:(WI=80:ES:ECHO)"},
                  {R"( U IO:(200:"I":$C(13)))", " U IO:(TERM=$C(0):TERM=$C(13))"},
                  {" U IO:(0)", " U IO"},
                  {R"( U 0:(0:"S") R X U $I:(0:"A"))",
                   R"( D TERM^%DEVPARM(0,"NOECHO") R X D TERM^%DEVPARM($I,"ECHO/ESCAPE"))"},
                  {"\tU $I:2048 W X U IO:(132:0)",
                   "\tD TERM^%DEVPARM($I,\"WIDTH=510\") W X D TERM^%DEVPARM(IO,\"WIDTH=132/ECHO\")"},
                  {" S X=1 U IO:80 W X U IO:200", " S X=1 U IO:WI=80 W X U IO"},
                  {R"( U IO:(80:"S"),IO2:80 W X)", " U IO:(WI=80:NOECHO),IO2:WI=80 W X"},
                  // A fixed form is one whole argument; the others stay U arguments.
                  {" U IO:255,IO:80", R"( D TERM^%DEVPARM(IO,"WIDTH=255") U IO:WI=80)"},
                  {" U A,IO:255,B", R"( U A D TERM^%DEVPARM(IO,"WIDTH=255") U B)"},
                  {" U IO:2550", " U IO"},
                  {" U:X IO:255", " U:X IO"},
                  {" U DEST:80,TERM:(80:\"S\")", " U DEST:WI=80,TERM:(WI=80:NOECHO)"},
                  {" U IO:WI=80", ""},
                  {" U IO:(ES:ECHO)", ""},
                  {" U $I:(PASTHRU)", ""},
                  {R"( U $I:(:"+B+C+R"))", ""},
                  {" U IO::(1)", ""},
                  {" U IO W X", ""},
                  {R"( W "U IO:80" ; U IO:80)", ""},
                  {"U IO:80", ""},  // U is the label.
                  {" DU IO:80", ""},
              });
}

TEST(DialectRules, OpenTakesTapeNamesParametersAndTimeouts) {
  expect_rule(dialect::rewrite_open,
              {
                  {R"( O FILE:"R")", " O FILE:(READ)"},
                  {R"( O FILE:"WN")", " O FILE:(NEWV:REC=512)"},
                  {R"( O FILE:"WEV")", " O FILE:(REC=512:EBC:VAR)"},
                  {" O FILE:80", " O FILE U FILE:WI=80"},
                  {" O FILE:80:5", " O FILE::5 U FILE:WI=80"},
                  {R"( O FILE:"R":5)", " O FILE:(READ):5"},
                  {R"( O FILE:("R":"S"))", " O FILE:(READ) U FILE:NOECHO"},
                  {R"( O FILE:("R":0))", " O FILE:(READ) U FILE:(ES:ECHO)"},
                  {R"( O FILE:("RF":5))", " O FILE:(READ:FIX):5"},
                  {R"( O 47:("RF":80:2048))", R"( O "TAPE0:":(READ:FIX:REC=80:BL=2048))"},
                  {R"( O 50:("R":80))", R"( O "TAPE3:":(READ:REC=80))"},
                  {"\tO A:\"R\" O B:\"W\"", "\tO A:(READ) O B:(REC=512)"},
                  {R"( O A:80,B:"R")", R"( O A,B:(READ) U A:WI=80)"},
                  {R"( O:X F:("R":"S"),G)", " O:X F:(READ),G U:X F:NOECHO"},
                  {R"( O "A,B":"R")", R"( O "A,B":(READ))"},
                  // Arguments in this runtime's own syntax, which strings may hold blanks in.
                  {R"( O "FTOK":(SHELL="/bin/sh":COMMAND="$gtm_dist/mupip ftok "_F)::"PIPE")", ""},
                  {R"( O F:(readonly:exception="G SPL4"):2)", ""},
                  {" O FILE:(READ)", ""},
                  {R"( O FILE:"X":5)", ""},
                  {R"( XO FILE:"R")", ""},
                  {R"(O FILE:"R")", ""},
                  {" O FILE::5", ""},
                  {" O FILE", ""},
              });
}

TEST(DialectRules, TrapsUnwindToTheLevelThatSetThem) {
  expect_rule(dialect::rewrite_trap,
              {
                  {R"( S $ZT="ERR")", R"( N $ZT S $ZT="ZG "_$ZL_":ERR^"_$T(+0))"},
                  {R"( S A=1,$ZT="ERR^ABC")", R"( S A=1 N $ZT S $ZT="ZG "_$ZL_":ERR^ABC")"},
                  {R"( S $ZT="")", R"( S $ZT="")"},
                  {"\tS $ZT=X Q", "\tN $ZT S $ZT=\"ZG \"_$ZL_\":\"_\"D \"_X Q"},
                  {R"( S $ZT="A",X=1 W $ZT)", R"( N $ZT S $ZT="ZG "_$ZL_":A^"_$T(+0),X=1 W $ZT)"},
                  {R"( S:Y $ZT="ERR")", R"( N:Y $ZT S:Y $ZT="ZG "_$ZL_":ERR^"_$T(+0))"},
                  {R"( S $ZT="ERR)", R"( N $ZT S $ZT="ZG "_$ZL_":ERR^"_$T(+0))"},
                  {" W $ZT", " W $ZT"},
                  {R"( I $ZT="" X "S $ZT=""E""" ; S $ZT="E")", R"( I $ZT="" X "S $ZT=""E""" ; S $ZT="E")"},
              });
  expect_rule(dialect::rewrite_trap, {{R"( S X=$$SET^%ERRHOOK("E") S $ZT="A")", ""}, {" N $ZT S $ZT=X", ""}});
}

TEST(DialectRules, ExternalCallsGoToTheLibraryOrThroughZc) {
  int questions = 0;
  bool through_zc = false;
  const Platform platform{[&] { return ++questions, through_zc; }};
  const struct {
    bool through_zc;
    std::string line, rewritten;
    int questions;
  } cases[] = {
      {false, R"(S X=$ZF("FREEBLOCKS",DEV))", "S X=$$FREEBLK^%OSLAYER(DEV)", 0},
      {false, R"(S X=$ZF("DCL"))", "S X=$$SYS^%OSLAYER()", 0},
      {false, R"(S U=$ZF("USERNAME"),P=$ZF("PRCNAM"))", "S U=$$USERNAM^%OSLAYER,P=$$PRCNAM^%OSLAYER", 0},
      {false, R"(S X=$ZF("GETJPI",PID,"CPUTIM"))", R"(S X=$$GETJPI^%OSLAYER(PID,"CPUTIM"))", 0},
      {false, R"(S X=$ZF("ODD",1)+$ZF("ODD"))", R"(S X=$ZF("ODD",1)+$ZF("ODD"))", 1},
      {true, R"(S X=$ZF("ODD",1)+$ZF("ODD"))", R"(S X=$$ZC("ODD",1)+$$ZC("ODD"))", 1},
      {false, R"(S X=$ZF("ODD",$ZF("COS",1)))", R"(S X=$ZF("ODD",$$COS^%OSLAYER(1)))", 1},
      {true, R"(S X=$ZF("ODD",$ZF("COS/SIN",1)))", R"(S X=$$ZC("ODD",$$ZC("COS/SIN",1)))", 1},
      {true, R"(S X=$ZF(NAME,"COS"),Y=$ZF("",1),Z=$ZF("COS")",
       R"(S X=$ZF(NAME,"COS"),Y=$ZF("",1),Z=$ZF("COS")", 0},
  };
  for (const auto& one : cases) {
    questions = 0;
    through_zc = one.through_zc;
    EXPECT_EQ(dialect::rewrite_external_call(one.line, platform).line, one.rewritten) << one.line;
    EXPECT_EQ(questions, one.questions) << one.line;
  }
}

TEST(DialectRules, SmallRulesReplaceWhatTheyShould) {
  expect_rule(dialect::rewrite_error_text, {{" W $ZE", " W $ZS"},
                                            {" W $ZE,$ZE I $ZEOF W $ZE", " W $ZS,$ZS I $ZEOF W $ZS"},
                                            {" I $ZEOF W $ZE(X,S,E),\"$ZE\"", ""}});
  expect_rule(dialect::rewrite_routine_name,
              {{" S R=$ZN W $ZN", " S R=$T(+0) W $T(+0)"}, {" W $ZNO,$ZNSPACE,$$ZN,\"$ZN\"", ""}});
  expect_rule(dialect::rewrite_break,
              {{R"( B 0 W "B 1" B 1)", R"( D DISABLE^%CTLCKEY W "B 1" D ENABLE^%CTLCKEY)"},
               {" B:X 0", " D:X DISABLE^%CTLCKEY"},
               {" S X=\"272C32AB 0EDED163\",AB=0 B  B 2", ""}});
  expect_rule(dialect::rewrite_system_test,
              {{R"( I %SYS="VAX",%SYS="VAX")", R"( I $$^%OSKIND="KRX",%SYS="VAX")"},
               {R"( I %SYS="VMS",^%SYS="VAX")", ""}});
  expect_rule(dialect::rewrite_screen_label,
              {{"IOCL W *27,\"[K\" Q", R"(IOCL W $C(27)_"[K" S $X=0 Q)"},
               {"IOCP\tQ", R"(IOCP W $C(27)_"[J" S $X=0 Q)"},
               {"IOF W # Q", R"(IOF W $C(27)_"[H"_$C(27)_"[J" S $X=0,$Y=0 Q)"}});
  EXPECT_TRUE(dialect::names_accepted_reference(" D ^%OSLAYER,^%ZZ"));
  EXPECT_TRUE(dialect::names_accepted_reference(" D OFF^%CTLCKEY"));
  EXPECT_FALSE(dialect::names_accepted_reference(" D ^%ZZ,^%OSLAYE"));
  EXPECT_FALSE(dialect::names_accepted_reference(" D ^%ZZ ; not ^%OSLAYER"));
}

TEST(DialectRules, EveryRuleEndsOnLinesMadeOfItsOwnConstructs) {
  const Platform platform{[] { return true; }};
  const auto repeated = [](std::string_view part) {
    std::string line;
    while (line.size() < 200'000) line += part;
    return line;
  };
  for (const std::string part : {"U X:1 ", "U U:1 ", "O A:\"R\" ", " O O:1 ", "$ZT=\"", "$ZT=",
                                 "S $ZT=\"E\",", "$ZF(\"ODD\",", "$ZF(", "$ZF(\"COS\")", "$ZE", "B 0 ",
                                 "S $ZT=\"\"\"\" ", " U IO:(1:", " O 47:(\"R\":1:2:3", "$ZN", "U IO:255,"}) {
    const std::optional<dialect::ConvertedLine> converted =
        dialect::convert_line(" " + repeated(part), platform);
    ASSERT_TRUE(converted) << part;
    EXPECT_TRUE(converted->needs_attention) << part;
  }
  EXPECT_THAT(dialect::rewrite_use(" " + repeated("U X:1 ")).line, StartsWith(" U X:WI=1 U X:WI=1 "));
  EXPECT_THAT(dialect::rewrite_external_call(" " + repeated("$ZF(\"ODD\","), platform).line,
              StartsWith(" $$ZC(\"ODD\",$$ZC(\"ODD\","));
}

TEST(DialectLines, AreClassifiedOnTheLineAsRead) {
  using Classes = std::vector<std::string_view>;
  const std::pair<std::string, Classes> cases[] = {
      {"\tS $ZT=\"X\" W $ZE", {"$ZE", "$ZT"}},
      {"\tW $ZE", {"$Z", "$ZE"}},
      {"\tS X=$ZP(Y)+$ZA+$ZB", {}},
      {"\tS X=$ZF(\"DCL\"),Y=$ZN", {"$ZF", "$ZN"}},
      {"\t; W $ZE", {}},
      {"X\t;U IO:80", {}},
      {" ; W $ZE", {}},
      {" ;;$ZT=\"G \"_X", {}},
      {"\tS X=\"KRX\" W $ZE", {}},
      {"\tZL X ZI Y ZR Z ZS A ZU B", {"ZI", "ZL", "ZR", "ZS", "ZU"}},
      {"\tO FILE:\"R\" U FILE:80", {"O", "U"}},
      {"\tXO FILE:\"R\" XU FILE:80", {}},
      {"\tO FILE O X:\"R\"", {"O"}},
      {"XU 0:(0:\"S\")", {}},
      {" S X=\"$ZE B 0 U IO:80\" ; W $ZN", {}},
      {" W $ZEOF,$ZNSPACE,$ZE(X,1)", {"$Z"}},
      {" ;;272C32AB 0EDED163", {}},
      {"\tS X=\"^%ZZ\"", {"^%"}},
      {"IOF W #", {"IO"}},
      {"IOFF W #", {}},
      {"\tS X=^[DIR]G,Y=X*-1 D ^ROUTINE", {"*-", "ROUTINE", "^["}},
      {"\tI %SYS=\"VMS\" B 0 B 1 D ^%ZZ", {"%SYS", "B 0", "B 1", "^%"}},
      {"\tW $$^%CALTEXT($ZDATE)", {"^%"}},
  };
  for (const auto& [line, classes] : cases) EXPECT_EQ(dialect::classify(line), classes) << line;
}

TEST(DialectLines, ConvertClassByClassAndSayWhatNeedsAProgrammer) {
  const Platform platform;
  const struct {
    std::string line;
    std::string type, rewritten;
    bool rewrote, needs_attention;
  } cases[] = {
      {"\tZL X", "ZL", "\tZL X", false, true},
      {"\tS X=^[D]G", "^[", "\tS X=^[D]G", false, false},
      {"\tD ^%OSLAYER,^%ZZ", "^%", "\tD ^%OSLAYER,^%ZZ", false, false},
      {"\tD ^%ZZ", "^%", "\tD ^%ZZ", false, true},
      {"\tS $ZT=\"\"", "$ZT", "\tS $ZT=\"\"", true, true},
      {"\tS X=$$SET^%ERRHOOK(\"E\") S $ZT=\"A\"", "$ZT,^%", "\tS X=$$SET^%ERRHOOK(\"E\") S $ZT=\"A\"", false,
       false},
      {"\tS $ZT=\"E\" W $ZE B 0", "$ZE,$ZT,B 0",
       "\tN $ZT S $ZT=\"ZG \"_$ZL_\":E^\"_$T(+0) W $ZS D DISABLE^%CTLCKEY", true, true},
      {"\tU IO:80 O F:80", "O,U", "\tU IO:WI=80 O F U F:WI=80", true, true},
  };
  for (const auto& one : cases) {
    const auto converted = dialect::convert_line(one.line, platform);
    ASSERT_TRUE(converted) << one.line;
    EXPECT_EQ(converted->type, one.type) << one.line;
    EXPECT_EQ(converted->line, one.rewritten) << one.line;
    EXPECT_EQ(converted->rewrote, one.rewrote) << one.line;
    EXPECT_EQ(converted->needs_attention, one.needs_attention) << one.line;
  }
  EXPECT_FALSE(dialect::convert_line("\tS X=1", platform));
}

TEST(DialectLines, ARoutineListsEveryClassifiedLineOnceOneIsRewritten) {
  const auto listed = [](const std::string& source, bool& rewritten) {
    std::vector<source::FileLine> lines = source::split_file(source);
    std::vector<std::string> numbers;
    rewritten = dialect::convert_routine(lines, {}, [&](const dialect::ListedLine& line) {
      numbers.push_back(fmt::format("{}:{}", line.number, line.type));
    });
    return join(numbers, " ");
  };
  bool rewritten = false;
  EXPECT_EQ(listed("A\tQ\n\tW 1\n", rewritten), "");
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(listed("A\tZL X\n\tS X=^[D]G\n\tD ^%OSLAYER\n", rewritten), "1:ZL");
  EXPECT_FALSE(rewritten);
  EXPECT_EQ(listed("\tS X=^[D]G\n\tB 0\n\tS X=^[D]G\n\tW 1\n\tD ^%OSLAYER\n", rewritten), "2:B 0 3:^[ 5:^%");
  EXPECT_TRUE(rewritten);
}

}  // namespace
}  // namespace hostlayer::test
