#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Boot : public InEnvironment {
 protected:
  Boot() { env.add_routine("X", "write \"original\",! quit\n@TAG write \"tag\",! quit"); }

  std::string output_of(const std::string& driver, const std::string& command_line) {
    Process process(env.launch({"mumps", "-run", driver, command_line}));
    process.send_line(R"(write "direct",!)");
    return process.finish().out;
  }

  Process on_terminal(const std::string& driver) {
    Launch launch = env.launch({"mumps", "-run", driver});
    launch.on_terminal = true;
    return Process(launch);
  }
};

TEST_F(Boot, EachDriverHasItsOwnTestOfTheCommandLine) {
  EXPECT_EQ(output_of("PROCBOOT", "TAG^X,^X"), "tag\noriginal\n");
  EXPECT_EQ(output_of("DEVBOOT", "^X"), "original\n");
  EXPECT_THAT(output_of("DEVBOOT", "TAG^X"), AllOf(HasSubstr("direct"), Not(HasSubstr("tag"))));
  EXPECT_EQ(output_of("MANBOOT", "TAG^X"), "tag\n");
  EXPECT_THAT(output_of("MANBOOT", "TAG ^X"), HasSubstr("direct"));
}

TEST_F(Boot, AnUppercasePatchReplacesItsRoutineWhereverThePatchesAre) {
  env.set("KAVU_PRTNS", env.path("X.Mnt"));
  env.write("X.Mnt/X.M", "\twrite $text(+2),! quit\n\t; patched\n");
  EXPECT_EQ(output_of("PROCBOOT", "^X"), " ; patched\n");
  EXPECT_EQ(output_of("DEVBOOT", "^X"), " ; patched\n");
  EXPECT_EQ(output_of("MANBOOT", "^X"), "original\n");
  EXPECT_THAT(list_directory(env.path("X.Mnt")), ElementsAre("X.M"));
  EXPECT_THAT(list_directory(env.path("tmp")), IsEmpty());
  EXPECT_FALSE(env.has("X.o"));  // Nor in the current directory.
}

TEST_F(Boot, OnlyAnUppercaseFileMakesAPatch) {
  env.write("prtns/X.m", "\twrite \"lower\",! quit\n");
  EXPECT_EQ(output_of("PROCBOOT", "^X"), "original\n");
  env.write("prtns/X.M", "\twrite \"upper\",! quit\n");
  EXPECT_EQ(output_of("PROCBOOT", "^X"), "lower\n");
}

TEST_F(Boot, APatchThatCannotBeLinkedStopsTheProcess) {
  env.shell("ln -s gone prtns/X.M");
  const Outcome outcome = env.try_run("do ^X");
  EXPECT_NE(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err, HasSubstr("ZLINKFILE"));
  EXPECT_THAT(list_directory(env.path("tmp")), IsEmpty());
}

// A Ctrl-C that the routine does not trap ends the process: it never leaves a person in direct mode.
TEST_F(Boot, ProcbootTrapsControlCForTheMainDriverAndForTheCommandLine) {
  env.add_routine("APPMAIN", R"(write "[",$ztrap,"]",$zlevel,!
                                set $ztrap="write $zstatus halt" for  hang .1)");
  Process session = on_terminal("PROCBOOT");
  session.expect("[]1");
  session.send("\x03");
  session.expect("CTRAP");

  env.add_routine("WAIT", R"(write "waiting",! read x write "read",!)");
  Launch launch = env.launch({"mumps", "-run", "PROCBOOT", "^WAIT"});
  launch.on_terminal = true;
  Process waiting(launch);
  waiting.expect("waiting");
  waiting.send("\x03");
  const Outcome outcome = waiting.finish();
  EXPECT_THAT(outcome.out, HasSubstr("CTRAP"));
  EXPECT_THAT(outcome.out, Not(HasSubstr(">")));
  EXPECT_NE(outcome.status, 0);
}

TEST_F(Boot, DirectModeOutlastsErrorsAndZcontinue) {
  for (const char* driver : {"DEVBOOT", "MANBOOT"}) {
    Process session = on_terminal(driver);
    session.answer(">", "write 1/0");
    session.answer("DIVZERO", "zcontinue");
    session.answer("BREAK", "write $ztrap,6*7 halt");
    session.expect("B42");
    EXPECT_EQ(session.finish().status, 0);
  }
}

}  // namespace
}  // namespace hostlayer::test
