#include <algorithm>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Codeinf : public InEnvironment {
 protected:
  // Routines in src/ and objects in obj/, outside the environment's own search path.
  Codeinf() {
    env.write("src/SRC.m", "");
    env.write("src/_PCT.m", "");
    env.write("obj/OBJ.o", "");
    env.write("lone/LONE.m", "");
    env.write("src/DIRM.m/keep", "");  // A directory is no routine.
  }

  // The routines are linked before the search path leaves them out.
  static std::string search_path(const std::string& zroutines) {
    return fmt::format("zlink \"_CODEINF\" zlink \"_PICKRTN\" set $zroutines=\"{}\"", zroutines);
  }
};

TEST_F(Codeinf, ValidFindsSourcesAndObjectsOnTheSearchPath) {
  expect_values(
      {
          {"$$VALID^%CODEINF()_$$VALID^%CODEINF(\"\")", "00"},
          {"$$VALID^%CODEINF(\"SRC\")_$$VALID^%CODEINF(\"OBJ\")", "11"},
          {"$$VALID^%CODEINF(\"%PCT\")_$$VALID^%CODEINF(\"_PCT\")_$$VALID^%CODEINF(\"PCT\")", "100"},
          {"$$VALID^%CODEINF(\"TAG^SRC\")_$$VALID^%CODEINF(\"^OBJ\")_$$VALID^%CODEINF(\"SRC^NONE\")", "110"},
          {"$$VALID^%CODEINF(\"LONE\")_$$VALID^%CODEINF(\"DIRM\")_$$VALID^%CODEINF(\"NONE\")", "000"},
          {"$$VALID^%CODEINF(\"S*\")_$$VALID^%CODEINF(\"../src/SRC\")_$$VALID^%CODEINF(\"src\")", "000"},
          {"$$VALID^%CODEINF(\"%ENVPATH\")", "0"},
      },
      search_path("obj(src)"));
}

TEST_F(Codeinf, ValidReadsEveryFormOfTheSearchPath) {
  env.set("ROUTINE_HOME", env.home());
  const std::string library = runtime_directory() + "/libgtmutil.so";
  const std::vector<std::pair<std::string, std::string>> paths{
      {"src obj", "111"},           {"obj*(src)", "111"},
      {"obj*( src  lone )", "111"}, {"obj()", "010"},
      {"$ROUTINE_HOME/src", "101"}, {library + " lone", "000"},
      {env.home() + "/obj", "010"}, {"obj(src) lone", "111"},
  };
  std::string code = search_path(".") + "\n", expected;
  for (const auto& [zroutines, valid] : paths) {
    code += fmt::format(R"m(set $zroutines="{}" write $$VALID^%CODEINF("SRC"),$$VALID^%CODEINF("OBJ"))m"
                        R"m(,$$VALID^%CODEINF("%PCT"),!)m"
                        "\n",
                        zroutines);
    expected += valid + "\n";
  }
  EXPECT_EQ(env.run(code), expected);
}

TEST_F(Codeinf, ValidAnswersFromTheFilesAsTheyAreNow) {
  EXPECT_EQ(env.run(search_path("obj(src)") + R"m( write $$VALID^%CODEINF("NEW")
                       open "src/NEW.m":newversion close "src/NEW.m" write $$VALID^%CODEINF("NEW")
                       zsystem "rm -r src" write $$VALID^%CODEINF("NEW"),$$VALID^%CODEINF("OBJ"),!)m"),
            "0101\n");
}

TEST_F(Codeinf, ImageAndTheTopListTheLinkedRoutines) {
  const std::string output = env.run(R"m(set RTNLIST("keep")=1 do IMAGE^%CODEINF(.RTNLIST)
      write $get(RTNLIST("keep")),$data(RTNLIST("%CODEINF")),$data(RTNLIST("%MFRAME")),$data(RTNLIST("%PICKRTN")),!
      do ^%CODEINF)m");
  EXPECT_THAT(output, StartsWith("1110\n\nRoutines currently in image:\n\n"));
  const std::vector<std::string> lines = split_lines(after(output, "image:\n\n"));
  EXPECT_THAT(lines, testing::IsSupersetOf({"%CODEINF", "%MFRAME", "PROCBOOT"}));
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
}

TEST_F(Codeinf, DfChecksTheRoutineOfAReference) {
  expect_values(
      {
          {R"($$DF^%CODEINF("^SRC")_$get(RM)_$data(%ZE))",
           "0"
           "0"},
          {R"($$DF^%CODEINF("X^OBJ")_RM)", "1Invalid routine"},
          {R"($$DF^%CODEINF("SRC"))", "1"},
          {R"($$DF^%CODEINF("^"))", "1"},
          {R"($$DF^%CODEINF())", "1"},
          {R"($$DF^%CODEINF("^OBJ^more")_$data(%ZI)_$data(%ZR))",
           "1"
           "11"},
          {R"($$set(".o")_$$DF^%CODEINF("^OBJ")_$data(%ZE))", "00"},
      },
      search_path("obj(src)") + R"m( kill RM set %ZI="mine",%ZR="mine",%ZE=".m"
      goto go
      @set(value) set %ZE=value quit ""
      @go)m");
}

TEST_F(Codeinf, NextGoesOnToTheNextLetterThatHasRoutines) {
  for (const char* stem : {"A1", "A2", "C1", "_P1", "_P2"}) env.write(std::string("next/") + stem + ".m", "");
  expect_values(
      {
          {R"($$NEXT^%CODEINF("A1"))", "A2"},
          {R"($$NEXT^%CODEINF("A2")_" "_FLTR_LTR_FIRSTNXT_"."_NXT)", "C1 ACC1."},
          {R"($$NEXT^%CODEINF("a"))", "C1"},
          {R"($$NEXT^%CODEINF("%P1")_" "_$$NEXT^%CODEINF("%P2"))", "%P2 A1"},
          {R"($$NEXT^%CODEINF("C1")_"."_$$NEXT^%CODEINF("Z")_"."_$$NEXT^%CODEINF("~X"))", ".."},
          {R"($data(%ZR("C1"))_$data(%ZI("~*"))_$get(other))", "11kept"},
      },
      search_path("next") + " set other=\"kept\"");
}

TEST_F(Codeinf, RelinkPicksUpNewCodeAndCanPassOverPercentRoutines) {
  env.add_routine("RELOADED", "quit\n@value() quit 1");
  env.add_routine("%RELOADED", "quit\n@value() quit 1");
  const std::string code = R"m(write $$value^RELOADED(),$$value^%RELOADED()
      zsystem "sed -i s/1/2/ mrtns/RELOADED.m mrtns/_RELOADED.m; rm -f mrtns/obj/*.o"
      do RELINK^%CODEINF(1) write $$value^RELOADED(),$$value^%RELOADED()
      do RELINK^%CODEINF() write $$value^RELOADED(),$$value^%RELOADED(),$ztrap,!)m";
  EXPECT_EQ(env.run(code), "112122\n");
}

}  // namespace
}  // namespace hostlayer::test
