// Deferred work between two environments: the host queues it, a front-end node runs it.
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class DeferredWork : public InEnvironment {
 protected:
  // `env` is the front-end node FEPA, which finds the host through ^%ZDDP("HOSTNAME").
  DeferredWork() {
    env.run(fmt::format(R"m(set ^%ZDDP("HOSTNAME")="{}",^%ZDDP("DDP",$$KAVU^%ENVPATH("DIR"))="a|b|FEPA")m",
                        host.path("gbls/mumps.gld")));
  }

  // Queues ROU on the host, with the variables that the set-up names, and gives the entry number.
  std::string queue(const std::string& routine, const std::string& set_up = "") {
    return trim(host.run(fmt::format(R"m({}
                                         set ROU="{}",DH=1 do SAVE^%WORKADD write %QN,!)m",
                                     set_up, replace_all(routine, "\"", "\"\""))),
                "\n");
  }

  Environment host;
};

TEST_F(DeferredWork, AnEntryIsFiledUnderEveryNodeOfTheEnvironment) {
  EXPECT_EQ(host.run(R"m(set dir=$$KAVU^%ENVPATH("DIR")
                         set ^%ZDDP("DDP",dir,"A","D1")="",^%ZDDP("DDP",dir,"B","D2")="",^%ZDDP("DDP",dir,"B","D3")=""
                         set ROU="^XYZ",DH="K",X=1,%V="X" do ^%WORKADD
                         set ROU="^ONE",FEPNAM="C",FEPDIR="D4" kill %V do FEP^%WORKADD
                         set ROU="^NONE" do SAVE^%WORKADD
                         zwrite ^%ZQUE(0,*) write ^%ZQUE,^%ZQUE(1,1,"X"),$data(^%ZQUE(2,1)),$data(^%ZQUE(3,1)),!)m"),
            "^%ZQUE(0,\"A\",\"K\",1)=\"D1\"\n"
            "^%ZQUE(0,\"B\",\"K\",1)=\"D3\"\n"
            "^%ZQUE(0,\"C\",\"K\",2)=\"D4\"\n"
            "3111\n");
  EXPECT_THAT(host.value_of("^%ZQUE(1,1)"), StartsWith("^XYZ|" + host.value_of("+$horolog") + ","));
}

TEST_F(DeferredWork, TheStepsRunOnTheNodeWithTheirOwnVariablesAndAreStamped) {
  env.add_routine("STEP2", R"m(set ^RAN(2)=$data(GREETING)_"|"_OTHER_"|"_%EXT_"|"_HOSTNAME quit)m");
  const std::string entry =
      queue(R"m(set ^RAN(1)=GREETING_$data(OTHER) write 1/0)m", R"m(set GREETING="hello",%V="GREETING")m");
  host.run(fmt::format(
      R"m(set ^%ZQUE({0},2)="^STEP2|"_$horolog,OTHER="two",%V="OTHER",%GLO="^%ZQUE({0},2," do ^%VARSTOW)m",
      entry));
  const Outcome outcome = env.try_run(fmt::format("set %QN={} do ^%WORKRUN write \"not halted\"", entry));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(env.run("write ^RAN(1),!,^RAN(2),!"),
            fmt::format("hello0\n0|two|1|{}\n", host.path("gbls/mumps.gld")));
  const auto stamps = split(
      trim_right(host.run(fmt::format(R"m(write ^%ZQUE({0},0,"FEPA",1),!,^%ZQUE({0},0,"FEPA",2))m", entry)),
                 "\n"),
      "\n");
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_THAT(stamps[0], testing::MatchesRegex("[0-9]+,[0-9]+\\|.*DIVZERO.*"));
  EXPECT_THAT(stamps[1], testing::MatchesRegex("[0-9]+,[0-9]+\\|[0-9]+,[0-9]+"));
}

TEST_F(DeferredWork, ACommandRunsWholeAlthoughItHoldsABar) {
  const std::string entry = queue(R"m(set ^RAN("a|b")=1)m");
  env.run("set %QN=" + entry + " do ^%WORKRUN");
  EXPECT_EQ(env.value_of(R"m($get(^RAN("a|b")))m"), "1");
}

TEST_F(DeferredWork, TheNextEntryComesFromTheHandOffList) {
  const std::string entry = queue("set ^RAN=%QN");
  EXPECT_EQ(env.run("do ^%WORKRUN write \"nothing to run\",!"), "nothing to run\n");
  env.run("set ^%X(" + entry + ")=\"\" do ^%WORKRUN");
  EXPECT_EQ(env.value_of("$get(^RAN)_$data(^%X)"), entry + "0");
}

TEST_F(DeferredWork, TheHostIsCalledHostWhenNoNameIsConfigured) {
  const std::string entry = queue("set ^RAN=1");
  env.run(R"m(kill ^%ZDDP("HOSTNAME"))m");
  env.shell("ln -s " + host.path("gbls/mumps.gld") + " HOST.gld");
  env.run("set %QN=" + entry + " do ^%WORKRUN");
  EXPECT_EQ(env.value_of("$get(^RAN)"), "1");
}

// 150373594 is the runtime's DBPRIVERR, the application's FILE_PROTECTION.
TEST_F(DeferredWork, AProtectionErrorEndsTheRunnerWithItsWord) {
  const std::string entry = queue(R"m(zmessage 150373594:2:"mumps.dat")m");
  host.run(fmt::format(R"m(set ^%ZQUE({},2)="set ^RAN=2|")m", entry));
  const Outcome outcome = env.try_run("set %QN=" + entry + " do ^%WORKRUN write \"not halted\"");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(env.read("1"), "FILE_PROTECTION\n");
  EXPECT_EQ(env.value_of("$data(^RAN)"), "0");
  EXPECT_THAT(host.value_of(fmt::format(R"m(^%ZQUE({},0,"FEPA",1))m", entry)),
              testing::MatchesRegex("[0-9]+,[0-9]+"));
}

TEST_F(DeferredWork, AVariableTooLongForTheDatabaseStopsTheQueueing) {
  EXPECT_THAT(host.error_of(R"m(set ^%ZDDP("DDP",$$KAVU^%ENVPATH("DIR"),"A","D1")=""
                                set ROU="^XYZ",DH=1,%V="LONG",LONG($justify("x",1100))=1 do ^%WORKADD)m"),
              testing::AnyOf(HasSubstr("GVSUBOFLOW"), HasSubstr("KEY2BIG")));
  EXPECT_EQ(host.value_of("$data(^%ZQUE(0))"), "0");
}

}  // namespace
}  // namespace hostlayer::test
