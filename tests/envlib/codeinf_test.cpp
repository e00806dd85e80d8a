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

  // The routine is linked before the search path leaves it out.
  static std::string search_path(const std::string& zroutines) {
    return fmt::format("zlink \"_CODEINF\" set $zroutines=\"{}\"", zroutines);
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

}  // namespace
}  // namespace hostlayer::test
