// The shell on a real pseudo-terminal: Ctrl-Z, Ctrl-C, errors, a stack overflow and a shell in the shell.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class ShellAtTerminal : public InEnvironment {
 protected:
  ShellAtTerminal() {
    env.add_routine("LOOPS", R"(quit
        @FOREVER for  hang 1
        @DEEP(n) do DEEP(n+1)
        @FAIL(x) ; Fails.
        set x=x+1
        write x/0,!)");
  }

  Process start_shell() { return env.start_on_terminal("do ^%PROGSH write \"<left>\",!"); }
};

TEST_F(ShellAtTerminal, ControlZEndsTheShellEvenAfterTyping) {
  Process shell = start_shell();
  shell.answer("2> ", "set kept=1");
  shell.expect("2> ");
  shell.send("write \"never\"\x1a");
  shell.expect("<left>");
  EXPECT_EQ(shell.finish().status, 0);
}

TEST_F(ShellAtTerminal, ControlCStopsTheRunningLineAndPromptsAgain) {
  Process shell = start_shell();
  shell.answer("2> ", "write \"run\"_\"ning\",! do FOREVER^LOOPS");
  shell.expect("running");
  shell.send("\x03");
  shell.answer("2> ", "write \"back\",!");
  const std::string shown = shell.expect("back");
  EXPECT_THAT(shown, Not(HasSubstr("CTRAP")));
  shell.expect("2> ");
  shell.send("\x1a");
  shell.expect("<left>");
}

// The keys typed ahead are still being read when Ctrl-C comes, and the terminal throws them away.
TEST_F(ShellAtTerminal, ControlCWhileTheLineIsReadIsNotLost) {
  Process shell = start_shell();
  for (int round = 0; round < 10; ++round) {
    shell.answer("2> ", "write \"running\",! do FOREVER^LOOPS");
    shell.expect("write");
    shell.send("\x03");
  }
  shell.answer("2> ", "write \"back\",!");
  shell.expect("back");
  shell.expect("2> ");
  shell.send("\x1a");
  shell.expect("<left>");
}

TEST_F(ShellAtTerminal, ShowsAnErrorInACalledRoutine) {
  Process shell = start_shell();
  shell.answer("2> ", "do FAIL^LOOPS(1)");
  EXPECT_THAT(shell.expect("2> "),
              EndsWith("    FAIL+2^LOOPS:  Attempt to divide by zero\r\n\r\n    FAIL(x) ; Fails.\r\n"
                       "     set x=x+1\r\n ->  write x/0,!\r\n2> "));
  shell.send("\x1a");
  shell.expect("<left>");
}

TEST_F(ShellAtTerminal, AShellInTheShellEndsAtAStackOverflow) {
  Process shell = start_shell();
  shell.answer("2> ", "set outer=1 do ^%PROGSH");
  shell.answer("6> ", "write outer,! do DEEP^LOOPS(1)");
  shell.expect("Stack space critical");
  shell.answer("2> ", "write \"outer again\",!");
  shell.expect("outer again");
  shell.answer("2> ", "do ^%PROGSH");
  shell.expect("6> ");
  shell.send("\x1a");
  shell.expect("2> ");
  shell.send("\x1a");
  shell.expect("<left>");
  EXPECT_EQ(shell.finish().status, 0);
}

}  // namespace
}  // namespace hostlayer::test
