#include "tests/envlib/screen_grid.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class ScreenStrings : public InEnvironment {
 protected:
  // The expected values are written with "^[" for ESC (see with_controls).
  void expect_strings(std::vector<Case> cases, const std::string& set_up = "") {
    for (Case& one : cases) one.value = with_controls(one.value);
    expect_values(cases, set_up);
  }
};

TEST_F(ScreenStrings, CursorAttributesAndModes) {
  expect_strings({
      {"$$CSI^%SCRNESC()", "^[["},
      {"$$CUP^%SCRNESC(5,10)", "^[[10;5H"},
      {"$$CUP^%SCRNESC()", "^[[;H"},
      {"$$CUU^%SCRNESC(3)_$$CUD^%SCRNESC()_$$CUF^%SCRNESC(12)_$$CUB^%SCRNESC(1)", "^[[3A^[[B^[[12C^[[1D"},
      {"$$BTM^%SCRNESC()", "^[[24;1H^[[K"},
      {"$$CUON^%SCRNESC()_$$CUOFF^%SCRNESC()", "^[[?25h^[[?25l"},
      {"$$CPS^%SCRNESC()_$$CPR^%SCRNESC()", "^[7^[8"},
      {"$$VIDOFF^%SCRNESC()_$$VIDINC^%SCRNESC()_$$VIDREV^%SCRNESC()", "^[[m^[[;1m^[[;7m"},
      {"$$VIDUDL^%SCRNESC()_$$VIDBLK^%SCRNESC()", "^[[;4m^[[;5m"},
      {"$$VIDERR^%SCRNESC()_$$VIDMSG^%SCRNESC()", "^[[;7m^[[;1m"},
      {"$$VIDOOE^%SCRNESC(15)", "^[[;7;1;4;5m"},
      {"$$VIDOOE^%SCRNESC(2)_$$VIDOOE^%SCRNESC(0)_$$VIDOOE^%SCRNESC(12)", "^[[;1m^[[m^[[;4;5m"},
      {"$$CHRINS^%SCRNESC(2)_$$CHRDEL^%SCRNESC(3)", "^[[2@^[[3P"},
      {"$$LININS^%SCRNESC(4)_$$LINDEL^%SCRNESC()", "^[[4L^[[M"},
      {"$$INSMON^%SCRNESC()_$$INSMOFF^%SCRNESC()", "^[[4h^[[4l"},
      {"$$KPAPP^%SCRNESC()_$$KPNUM^%SCRNESC()", "^[=^[>"},
      {"$$LOCK^%SCRNESC(2,22)", "^[[2;22r"},
      {"$$DBLH^%SCRNESC(\"Title\")", "^[#3Title^[[5D^[[B^[#4Title"},
      {"$$DBLW^%SCRNESC(\"Wide\")", "^[#6Wide"},
      {"$$SCRAWON^%SCRNESC()_$$SCRAWOFF^%SCRNESC()", "^[[?7h^[[?7l"},
      {"$$SCR80^%SCRNESC()_$$SCR132^%SCRNESC()", "^[[?3l^[[?3h"},
      {"$$PRNTON^%SCRNESC()_$$PRNTOFF^%SCRNESC()_$$PRNTFF^%SCRNESC()", "^[[5i^[[4i^[^L"},
  });
}

TEST_F(ScreenStrings, LineDrawing) {
  expect_strings({
      {"$$GREN^%SCRNESC()", "^[(B^[)0"},
      {"$$GRON^%SCRNESC()_$$GROFF^%SCRNESC()", "^N^O"},
      {"$$LINE^%SCRNESC(3)", "^Nqqq^O"},
      {"$$LINE^%SCRNESC(3,1,2)", "^[[2;1H^Nqqq^O"},
      {"$$LINE^%SCRNESC()_$$LINE^%SCRNESC(-2)", "^N^O^N^O"},
      {"$$CROSS^%SCRNESC()_$$CROSS^%SCRNESC(4,5)", "^Nn^O^[[5;4H^Nn^O"},
      {"$$UPLINE^%SCRNESC(,7)_$$UPLINE^%SCRNESC(9)", "^Nx^O^[[;9H^Nx^O"},
      {"$length($$LINE^%SCRNESC(1E9))>1000", "1"},
  });
}

std::string repeated(std::string_view text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

TEST_F(ScreenStrings, ClearingRowsAndWindows) {
  expect_strings({
      {"$$CLEAR^%SCRNESC()", "^[[m^[[2J^[[1;1H"},
      {"$$CLL^%SCRNESC()_$$CLP^%SCRNESC()_$$CLN^%SCRNESC(6)", "^[[K^[[J^[[6X"},
      {"$$CLR^%SCRNESC()_$$CLR^%SCRNESC(0,5)", "^[[m^[[2J^[[1;1H^[[m^[[2J^[[1;1H"},
      {"$$CLR^%SCRNESC(5)", "^[[5;1H^[[J^[[5;1H"},
      {"$$CLR^%SCRNESC(10,5)", "^[[10;1H^[[J^[[10;1H"},
      {"$$CLR^%SCRNESC(5,10)", "^[[5;1H^[[80X" + repeated("^[[B^[[80X", 5) + "^[[5;1H"},
      {"$$CLR^%SCRNESC(23,23)", "^[[23;1H^[[80X^[[23;1H"},
      {"$$CLW^%SCRNESC(10,3,20,23)", "^[[3;10H^[[11X" + repeated("^[[B^[[11X", 20) + "^[[3;10H"},
      {"$$CLW^%SCRNESC(10,3,20,24)", "^[[3;1H^[[J^[[3;1H"},
      {"$$CLW^%SCRNESC()", "^[[1;1H^[[J^[[1;1H"},
      {"$$CLW^%SCRNESC(,,,2)", "^[[1;1H^[[80X^[[B^[[80X^[[1;1H"},
      {"$length($$CLW^%SCRNESC(1,-1E15,80,2))<100", "1"},
  });
}

TEST_F(ScreenStrings, WritersKeepXAndYInStep) {
  const std::string show = R"(set p=$x_","_$y write x,"<",p,">",!)";
  const std::string shown = env.run(fmt::format(R"(use $principal:(width=20:wrap)
      set $x=15,x=$$CUPXY^%SCRNESC(0,0) {0}
      set $x=15,x=$$CUPXY^%SCRNESC(12,7) {0}
      set x=$$BTMXY^%SCRNESC() {0}
      set x=$$CLEARXY^%SCRNESC() {0}
      set $y=9 set x=$$CLRXY^%SCRNESC(5,10) {0}
      set $y=9 set x=$$CLRXY^%SCRNESC(0,10) {0}
      set x=$$SCR80XY^%SCRNESC() {0}
      set $y=3 set x=$$SCR132XY^%SCRNESC() {0}
      set $x=18 write "wraps",!)",
                                                show));
  EXPECT_EQ(shown,
            with_controls("^[[1;1H<0,0>\n^[[7;12H<11,6>\n^[[24;1H^[[K<0,23>\n^[[m^[[2J^[[1;1H<0,0>\n"
                          "^[[5;1H^[[80X^[[B^[[80X^[[B^[[80X^[[B^[[80X^[[B^[[80X^[[B^[[80X^[[5;1H<0,4>\n"
                          "^[[m^[[2J^[[1;1H<0,0>\n^[[?3l<0,0>\n^[[?3h<0,0>\nwr\naps\n"));
}

TEST_F(ScreenStrings, TheTopIsNoEntry) {
  EXPECT_THAT(env.error_of("do ^%SCRNESC"), HasSubstr("FALLINTOFLST"));
}

}  // namespace
}  // namespace hostlayer::test
