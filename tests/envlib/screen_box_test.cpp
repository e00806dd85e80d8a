#include "tests/envlib/screen_grid.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using ScreenBox = InEnvironment;

// The box is written to a device that wraps at 80 columns, as a terminal does by default.
std::vector<std::string> drawn(Environment& env, const std::string& code) {
  return ScreenGrid(env.run("use $principal:(width=80:wrap) write $$GREN^%SCRNESC() " + code)).lines();
}

TEST_F(ScreenBox, FramesTheWholeScreenByDefault) {
  const std::vector<std::string> lines = drawn(env, "do BOX^%SCRNESC()");
  const std::string across = "+" + std::string(78, '-') + "+";
  const std::string sides = "|" + std::string(78, ' ') + "|";
  EXPECT_EQ(lines.front(), across);
  for (size_t row = 1; row < 23; ++row) EXPECT_EQ(lines[row], sides) << "row " << row + 1;
  EXPECT_EQ(lines.back(), across);
}

TEST_F(ScreenBox, StandsAtItsOriginAndLeavesTheCursorBehindItsCorner) {
  const std::vector<std::string> lines = drawn(env, R"(do BOX^%SCRNESC("5;10","6;30") write "Z",$x)");
  const std::string margin(9, ' ');
  EXPECT_THAT(
      std::vector(lines.begin() + 3, lines.begin() + 12),
      ElementsAre("",  // Row 4, above the box.
                  margin + "+" + std::string(29, '-') + "+", margin + "|" + std::string(29, ' ') + "|",
                  margin + "|" + std::string(29, ' ') + "|", margin + "|" + std::string(29, ' ') + "|",
                  margin + "|" + std::string(29, ' ') + "|", margin + "|" + std::string(29, ' ') + "|",
                  margin + "+" + std::string(29, '-') + "+Z41", ""));
}

TEST_F(ScreenBox, ReachesTheLastColumnWithoutBackspaces) {
  const std::vector<std::string> lines = drawn(env, R"(do BOX^%SCRNESC("20;71","2;9"))");
  EXPECT_THAT(std::vector(lines.begin() + 19, lines.begin() + 23),
              ElementsAre(std::string(70, ' ') + "+--------+", std::string(70, ' ') + "|        |",
                          std::string(70, ' ') + "+--------+", ""));
}

TEST_F(ScreenBox, TakesNonsenseForDefaultsAndHugeSizesForTheLargest) {
  EXPECT_EQ(drawn(env, R"(do BOX^%SCRNESC("x;y","0;;"))"), drawn(env, "do BOX^%SCRNESC()"));
  EXPECT_THAT(env.run(R"(do BOX^%SCRNESC("1;1","1E15;-1E15") write "drawn",!)"), EndsWith("drawn\n"));
}

TEST_F(ScreenBox, LooksRightOnATerminal) {
  Process session = env.start_on_terminal(R"(write $$CLEAR^%SCRNESC(),$$GREN^%SCRNESC()
      do BOX^%SCRNESC("2;3","3;5") write "done",!)");
  const std::string shown = session.expect("done");
  EXPECT_EQ(session.finish().status, 0);
  const std::vector<std::string> lines = ScreenGrid(shown).lines();
  EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 6),
              ElementsAre("", "  +----+", "  |    |", "  |    |", "  +----+done", ""));
}

}  // namespace
}  // namespace hostlayer::test
