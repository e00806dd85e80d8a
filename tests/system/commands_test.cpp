// ./run and `cmake --install`, as a newcomer and a site meet them.

#include <filesystem>
#include <regex>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class RunCommand : public testing::Test {
 protected:
  // ./run builds the tree of the runtime that ydb_dist names, or of Debian's without it: these tests run
  // it as their own tree was made. A sanitizer's tree is not one that ./run builds.
  void SetUp() override {
    const std::string runtime_tree =
        source_directory() + "/build-" + std::filesystem::path(runtime_directory()).filename().string();
    if (build_directory() == runtime_tree)
      runtime = {{"ydb_dist", runtime_directory()}};
    else if (build_directory() != source_directory() + "/build")
      GTEST_SKIP() << "./run uses another build";
  }

  Process start(std::vector<std::string> arguments, std::map<std::string, std::string> variables = {}) {
    arguments.insert(arguments.begin(), source_directory() + "/run");
    variables.insert({{"HOSTLAYER_HOME", home.path()}, {"PATH", ::getenv("PATH")}});
    variables.insert(runtime.begin(), runtime.end());
    return Process({arguments, variables, "/"});
  }

  std::map<std::string, std::string> runtime;  // What names the runtime to ./run.

  TemporaryDirectory home;
};

TEST_F(RunCommand, SeveralAtOnceShareOneNewEnvironmentAndKeepItsData) {
  std::vector<Process> first_runs;
  for (int i = 0; i < 4; ++i) {
    first_runs.push_back(start({"--direct"}));
    first_runs.back().send_line("if $increment(^runs)");
  }
  for (Process& run : first_runs) EXPECT_EQ(run.finish().status, 0);

  write_file(home.path() + "/mrtns/MINE.m",
             "MINE(a)\tread line write ^runs,a,line,$$FILE^%ENVPATH(\"f\",\"KAVU_SPOOL\"),! zhalt 7\n");
  Process run = start({R"(^MINE(" a b "))"}, {{"KAVU_SPOOL", "/mine"}});
  run.send_line("typed");
  const Outcome outcome = run.finish();
  EXPECT_EQ(outcome.out, "4 a b typed/mine/f\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 7);
}

TEST_F(RunCommand, ShowsTheMenuOfTheInstalledUtilitiesWithoutArguments) {
  std::filesystem::create_directory(home.path() + "/mrtns");
  write_file(home.path() + "/mrtns/_TAPEOFF.m", "%TAPEOFF\twrite \"dismounted \",$get(%FN),! quit\n");
  Process run = start({});
  const std::string menu = run.expect("Return to leave):");
  std::smatch item;
  ASSERT_TRUE(std::regex_search(menu, item, std::regex(R"(( \d|\d\d) Dismount a tape +\^%TAPEOFF)"))) << menu;
  run.send_line(item[1].str());
  run.expect("dismounted Dismount a tape");
  run.send_line("");
  EXPECT_EQ(run.finish().status, 0);
}

TEST_F(RunCommand, SaysPlainlyWhereTheRuntimeCannotWork) {
  const Outcome outcome = start({}, {{"HOSTLAYER_HOME", home.path() + "/a b"}}).finish();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("without blanks"));
}

TEST_F(RunCommand, TakesOneEntryrefAndNoMoreWords) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"^LINKLIST", "link.opt"}, {"--direct", "^X"}}) {
    const Outcome outcome = start(words).finish();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.err, HasSubstr("one ENTRYREF or --direct")) << words[0];
  }
}

using Installation = InEnvironment;

TEST_F(Installation, RunsOnItsOwnWithTheSitesRoutinesInPlaceOfTheStandIns) {
  const Launch install{{"cmake", "--install", build_directory(), "--prefix", env.path("site")},
                       {{"PATH", ::getenv("PATH")}}};
  ASSERT_EQ(Process(install).finish().status, 0);
  EXPECT_FALSE(env.has("site/standins"));
  const std::string manifest = read_file(build_directory() + "/install_manifest.txt").value_or("");
  for (const char* file : {"hostlayer.xc", "hostbridge.xc", "o/hostlayer_routines.so"})
    EXPECT_THAT(manifest, HasSubstr(fmt::format("/{}\n", file)));
  // As YottaDB's environment script finds a plugin's routines: in its shared object alone.
  env.write("alone/ALONE.m", "ALONE\twrite $text(+0^%ENVPATH),! quit\n");
  EXPECT_EQ(
      env.shell("cd alone && gtmroutines='.(.) ../site/o/hostlayer_routines.so' $gtm_dist/mumps -run ALONE")
          .out,
      "%ENVPATH\n");
  // That script also names the runtime's installed tables, which would win over the environment's own.
  env.set("ydb_xc_hostlayer", build_directory() + "/plugin/hostlayer.xc");
  env.set("ydb_xc_hostbridge", build_directory() + "/plugin/hostbridge.xc");
  env.shell("ln -sfn site plugin");
  env.add_routine("%OSLAYER", "quit\n@ENVPATH(name,mode) quit $select(name=\"KAVU_EXP\":\"/theirs\",1:\"\")");

  const std::string output = env.run(R"(write $$KAVU^%ENVPATH("EXP","f"),!
                                        do &hostbridge.dec2hex("abc",.hex,.status) write hex,!
                                        zsystem "cat /proc/"_$job_"/maps")");
  EXPECT_THAT(output, StartsWith("/theirs/f\n616263\n"));
  EXPECT_THAT(output, HasSubstr(env.path("site/libhostlayer.so")));
  EXPECT_THAT(output, Not(HasSubstr(build_directory())));
}

}  // namespace
}  // namespace hostlayer::test
