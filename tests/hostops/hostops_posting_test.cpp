#include "mframe/value.h"
#include "tests/hostops/recorder.h"

namespace hostlayer::test {
namespace {

// The posting system's script and node come from the environment.
class Posting : public InEnvironment {
 protected:
  void SetUp() override {
    env.add_program("ksh", R"(exec sh "$@")");
    env.write("posting/spool/.keep", "");
    env.write("posting/post.sh", R"(printf '[%s]' "$@" >"$TEST_ENVIRONMENT/posted")");
    env.set("vekpost", "post.sh");
    env.set("vekspool", "/their/spool");
    env.write("spool/one.dat", "one");
    env.write("spool/two.dat", "two");
  }
  // Posts the two files as COMPANY and BATCH, and returns the result.
  std::string post(const std::string& company = "CO", const std::string& batch = "B7") {
    return env.value_of(
        fmt::format(R"($$VEKPOST^%HOSTOPS({},{},"post.lst",.LIST))", m::literal(company), m::literal(batch)));
  }
};

TEST_F(Posting, RunsThePostingScriptHereWithTheFiles) {
  env.set("veknodir", "::" + env.path("posting"));
  EXPECT_EQ(env.value_of(R"($$VEKPOST^%HOSTOPS("CO","B7","post.lst",.LIST))"), "0");
  EXPECT_EQ(env.read("posted"), fmt::format("[{}][CO][B7][post.lst]", env.home()));
  EXPECT_EQ(env.read("spool/VEKTMP.sh"),
            fmt::format("ksh {}/post.sh {} CO B7 post.lst", env.path("posting"), env.home()));
  EXPECT_EQ(env.value_of("$$VEKSPOOL^%HOSTOPS()"), "/their/spool");

  env.run(
      R"(set LIST("one.dat")="",LIST("two.dat")="" write $$VEKPOST^%HOSTOPS("CO","B7","post.lst",.LIST))");
  EXPECT_EQ(env.read("posting/spool/two.dat"), "two");
  for (const std::string& value : hostile_values) {
    EXPECT_EQ(post(value, value), "0");
    EXPECT_EQ(env.read("posted"), fmt::format("[{}][{}][{}][post.lst]", env.home(), value, value));
  }
  EXPECT_FALSE(env.has("hit"));
}

TEST_F(Posting, CopiesToTheNodeOfThePostingSystemAndRunsItThere) {
  for (const char* program : {"rcp", "rsh"}) add_recorder(env, program);
  env.set("veknodir", "far::/post dir");
  env.set("vekuser", "poster");
  EXPECT_EQ(env.run(R"(set LIST("one.dat")="" write $$VEKPOST^%HOSTOPS("CO","B7","post.lst",.LIST),!)"),
            "0\n");
  const std::string spool = env.path("spool");
  EXPECT_EQ(recorded_calls(env), fmt::format("rcp [{0}/VEKTMP.sh] [poster@far:'/post dir/VEKTMP.sh']\n"
                                             "rcp [{0}/one.dat] [poster@far:'/post dir/spool/one.dat']\n"
                                             "rsh [-l] [poster] [--] [far] [/post dir/VEKTMP.sh]\n",
                                             spool));
  add_recorder(env, "rsh", 1);
  EXPECT_EQ(post(), "1");
}

TEST_F(Posting, ReportsWhatKeepsItFromPosting) {
  env.set("veknodir", "::" + env.path("posting"));
  env.unset("vekpost");
  EXPECT_EQ(post(), "1");
  env.set("vekpost", "post.sh");
  env.set("KAVU_SPOOL", env.path("no/such/spool"));
  EXPECT_EQ(post(), "1");
  env.set("KAVU_SPOOL", env.path("spool"));
  env.write("posting/post.sh", "exit 3");
  EXPECT_EQ(post(), "1");
  EXPECT_FALSE(env.has("posted"));
}

}  // namespace
}  // namespace hostlayer::test
