#include "tests/envlib/screen_grid.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using ScreenKeys = InEnvironment;

constexpr const char* built_in_map =
    "CUU|[A|CUD|[B|CUF|[C|CUB|[D|ALT|OP|SES|OQ|MNU|OR|DUP|OS|HLP|[28~|END|[29~|FND|[1~|INS|[2~|REM|[3~|"
    "SEL|[4~|PUP|[5~|PDN|[6~|ESC|[23~|BUF|*[3~|TOP|*[5~|BOT|*[6~|RCL|*OS|ENT|13|CLR|21|DSP|23|PRN|16|KYB|11";

TEST_F(ScreenKeys, TablesAreBuiltIn) {
  expect_values({
      {"$$KBL^%SCRNESC()", built_in_map},
      {"$$KBD^%SCRNESC()",
       "CUU|Up_Arrow|CUD|Down_Arrow|CUF|Right_Arrow|CUB|Left_Arrow|ALT|GOLD|MNU|Menu|DUP|Duplicate|HLP|Help|"
       "END|End|FND|Find|INS|Insert|REM|Remove|SEL|Select|PUP|Prev_Screen|PDN|Next_Screen|ESC|Escape|"
       "SES|Session|TOP|Top|BOT|Bottom|BUF|Buffer|RCL|Recall|ENT|Enter|DSP|Refresh_Screen|PRN|Print|"
       "KYB|Keypad_Emulate"},
      {"$$KBP^%SCRNESC()",
       " ^ |[A| v |[B| -> |[C| <- |[D|PF1|OP|PF2|OQ|PF3|OR|PF4|OS|Help|[28~|Do|[29~|Find|[1~|Insert|[2~|"
       "Remove|[3~|Select|[4~|Prev_Screen|[5~|Next_Screen|[6~|F6|[17~|F7|[18~|F8|[19~|F9|[20~|F10|[21~|"
       "F11|[23~|F12|[24~|F13|[25~|F14|[26~|F17|[31~|F18|[32~|F19|[33~|F20|[34~|Return|13|CTRL/P|16|"
       "CTRL/W|23|CRTL/K|11||"},
  });
}

TEST_F(ScreenKeys, TheSiteMayReplaceTheMap) {
  expect_values(
      {
          {R"($$KBL^%SCRNESC("X")=$$KBL^%SCRNESC())", "1"},
          {R"($$KBL^%SCRNESC("SITE"))", "ENT|13|ESC|[23~"},
          {R"($$KBL^%SCRNESC("TREE")=$$KBL^%SCRNESC())", "1"},
          // The naked reference shows that no global was read.
          {R"($data(^ZZ(1))&($$KBL^%SCRNESC("")=$$KBL^%SCRNESC())_$reference)", "1^ZZ(1)"},
      },
      R"(set ^DBCTL("SYS","%KBUIM","SITE")="ENT|13|ESC|[23~",^DBCTL("SYS","%KBUIM","TREE",1)="x"
         set ^ZZ(1)=1)");
}

TEST_F(ScreenKeys, ZbinitDecodesTheSuffixes) {
  expect_values(
      {
          {"built", "CUUBUFENTALTKYB"},
          {"n", "26"},
          {R"(%fkey("x1")_%fkey("x2")_$data(%fkey("x4"))_$data(%fkey("[A")))", "AAABBB00"},
      },
      R"(do ZBINIT^%SCRNESC() set n=0,s="" for  set s=$order(%fkey(s)) quit:s=""  set n=n+1
         set built=%fkey("[A")_%fkey("*[3~")_%fkey(13)_%fkey("OP")_%fkey(11)
         set ^DBCTL("SYS","%KBUIM","SHORT")="AAA|x1|BBB|x2|CCC||DDD|x4"
         kill %fkey do ZBINIT^%SCRNESC("SHORT"))");
}

TEST_F(ScreenKeys, EachKeyHasItsLegend) {
  expect_values(
      {
          {R"($$FKDES^%SCRNESC("PDN|"))", "[Next_Screen]"},
          {R"($$FKDES^%SCRNESC("ESC|"))", "[F11]=Escape"},
          {R"($$FKDES^%SCRNESC("BUF|"))", "[PF1][Remove]=Buffer"},
          {R"($$FKDES^%SCRNESC("XYZ|Quit"))", "[XYZ]=Quit"},
          {R"($$FKDES^%SCRNESC("CLR|"))", "[]"},
          {R"($$FKDES^%SCRNESC("KYB|")_$$FKDES^%SCRNESC("ENT|Go"))", "[CRTL/K]=Keypad_Emulate[Return]=Go"},
          {R"($$FKDES^%SCRNESC("CUU|")_$$FKDES^%SCRNESC("DSP|"))", "[ ^ ]=Up_Arrow[CTRL/W]=Refresh_Screen"},
          {R"($$FKDES^%SCRNESC("HLP|Help"))", "[Help]"},
      },
      "set KBL=$$KBL^%SCRNESC(),KBD=$$KBD^%SCRNESC(),KBP=$$KBP^%SCRNESC()");
  // Tables of the caller's own, in which ALT itself is to be pressed after ALT.
  expect_values({{R"($$FKDES^%SCRNESC("BUF|x"))", "[PF2][Remove]=x"}},
                R"(set KBL="ALT|*OQ|BUF|*[3~",KBD="",KBP=$$KBP^%SCRNESC())");
}

TEST_F(ScreenKeys, FkdesNeedsTheTables) {
  EXPECT_THAT(env.error_of(R"(write $$FKDES^%SCRNESC("PDN|"))"), testing::ContainsRegex("UNDEF.*KBL"));
}

TEST_F(ScreenKeys, ShowkeyFillsTheBottomRow) {
  const std::string blank(80, ' ');
  expect_values(
      {
          {"$$SHOWKEY^%SCRNESC()", with_controls("^[[24;1H^[[K^[[;7m") + blank + with_controls("^[[m")},
          {R"($$SHOWKEY^%SCRNESC(.ar,"Keys",,,1))",
           "Keys  [Next_Screen]  [F11]=Escape  [XYZ]=Quit" + std::string(35, ' ')},
          {R"($$SHOWKEY^%SCRNESC(.ar,,41))", with_controls("^[[24;41H^[[40X^[[;7m") +
                                                 "[Next_Screen]  [F11]=Escape  [XYZ]=Quit " +
                                                 with_controls("^[[m")},
          {R"($$SHOWKEY^%SCRNESC(.ar,"",11,20,1))", "[Next_Scre"},
          {R"($data(KBL)+$data(KBD)+$data(KBP))", "0"},
      },
      R"(set ar(3)="XYZ|Quit",ar(1)="PDN|",ar(2)="ESC|")");
}

}  // namespace
}  // namespace hostlayer::test
