// %CALLSET, the closure of the routines that routine references reach, and its scanner.

#include "mframe/value.h"
#include "progtools/callset/scanner.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

TEST(CallScanner, FindsTheReferencesOutsideCommentsAndAssignments) {
  const struct {
    std::string line;
    std::vector<std::string> names;
  } cases[] = {
      {" D ^B,X^C", {"B", "C"}},
      {" S ^G=1 W $$F^D,^%E(1)", {"D", "%E"}},
      {" D ^B ; D ^E", {"B"}},
      {"L ; D ^E", {}},
      {" ;D ^E", {}},
      {" D ^ABCDEFGHIJ S ^LONGERNAME=1", {"ABCDEFGHIJ"}},
      {" D ^ABCDEFGHIJKLMNOPQRSTUVWXYZ12345678", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"}},
      {" D ^A1,^A D ^A", {"A1", "A", "A"}},
      {" S X=\"^B\"+^C,Y=(^D)", {}},
      {" D ^9,^,^_X,^%", {"%"}},
      {"^A", {}},
      {" G @X^B:Y", {"B"}},
      {" D ^A=", {}},
      {" D:X ^B", {"B"}},
      {" D A^B:X,^C(1)", {"B", "C"}},
      {" S X=$P(Y,\";\",2) D ^B", {"B"}},
      {" W \"a;\"\"b\" D ^B ; D ^E", {"B"}},
      {" I $$F^C=1,$$^D=2,$$%F1^%E=3 S ^G=1", {"C", "D", "%E"}},
      {"L2 . ;D ^E", {}},
  };
  for (const auto& [line, names] : cases) EXPECT_EQ(callset::routine_references(line), names) << line;
}

class Callset : public InEnvironment {
 protected:
  Callset() {
    env.add_routine("A", " D ^B,X^C\n S ^G=1\n W $$F^D\n ; D ^E\n D ^NONE,^A");
    env.add_routine("B", " Q");
    env.add_routine("C", "@X D ^%P Q");
    env.add_routine("D", "@F() Q ^C");
    env.add_routine("E", " Q");
    env.add_routine("G", " Q");
    env.add_routine("%P", " D ^B Q");
    env.write("crtns/obj/OBJONLY.o", "");
  }
};

TEST_F(Callset, CollectsEveryRoutineReachedAndEmptiesTheWorkList) {
  EXPECT_EQ(env.run(R"(set RTNS("A")="",%ZI("K*")="" do ^%CALLSET(.RTNS) zwrite %ZI write $data(RTNS),!)"),
            "%ZI(\"%P\")=\"\"\n%ZI(\"A\")=\"\"\n%ZI(\"B\")=\"\"\n%ZI(\"C\")=\"\"\n%ZI(\"D\")=\"\"\n"
            "%ZI(\"K*\")=\"\"\n0\n");
}

TEST_F(Callset, ReturnsAtOnceForWhatItHasRead) {
  EXPECT_EQ(env.run(R"(set RTNS("A")="" do ^%CALLSET(.RTNS) kill %ZI("B") set RTNS("A")=1,RTNS("B")=1
                       do ^%CALLSET(.RTNS) write $data(RTNS),$data(%ZI("B")),!)"),
            "01\n");
}

TEST_F(Callset, TakesObjectOnlyRoutinesWithoutReadingThem) {
  env.add_routine("H", " D ^OBJONLY,^B");
  EXPECT_EQ(env.run(R"(set RTNS("H")="" do ^%CALLSET(.RTNS) zwrite %ZI)"),
            "%ZI(\"B\")=\"\"\n%ZI(\"H\")=\"\"\n%ZI(\"OBJONLY\")=\"\"\n");
}

TEST_F(Callset, LogsAnErrorAndStopsWhereItWas) {
  env.add_routine("H", " D ^B,^I");
  env.write("mrtns/I.m", " W \"" + std::string(m::max_string_length, 'x') + "\"\n");
  EXPECT_EQ(env.run(R"(set RTNS("H")="" do ^%CALLSET(.RTNS) zwrite %ZI,RTNS)"),
            "%ZI(\"B\")=\"\"\n%ZI(\"H\")=\"\"\nRTNS(\"I\")=\"H\"\n");
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("longer than"));
}

}  // namespace
}  // namespace hostlayer::test
