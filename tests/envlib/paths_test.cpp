#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Paths = InEnvironment;

TEST_F(Paths, EnvpathTranslatesAndJoins) {
  env.set("KAVU_EXP", "/a/b/");
  env.set("KAV_CUS_ID", "C7");
  env.set("SYS_LOGIN", "/sys");
  const std::string home = env.home();
  expect_values({
      {R"($$KAVU^%ENVPATH("EXP"))", "/a/b/"},
      {R"($$KAVU^%ENVPATH("EXP","x"))", "/a/b/x"},
      {R"($$KAVU^%ENVPATH("EXP",""))", "/a/b/"},
      {R"($$KAVU^%ENVPATH("NONE"))", ""},
      {R"($$KAVU^%ENVPATH("NONE","X.LOG"))", "/X.LOG"},
      {R"($$KAVU^%ENVPATH(,"x"))", ""},
      {R"($$KAV^%ENVPATH("CUS_ID"))", "C7"},
      {R"($$SYS^%ENVPATH("LOGIN","f"))", "/sys/f"},
      {R"($$GENERIC^%ENVPATH("SYS","LOGIN","f"))", "/sys/f"},
      {R"($$GENERIC^%ENVPATH("X")_$$GENERIC^%ENVPATH(,"LOGIN"))", ""},
      {R"($$BLDPATH^%ENVPATH("/a//")_" "_$$BLDPATH^%ENVPATH("","f"))", "/a/ /f"},
      {R"($$CDIR^%ENVPATH()_" "_$$CDIR^%ENVPATH("f"))", home + " " + home + "/f"},
      {R"($$HOME^%ENVPATH("f"))", home + "/f"},
      {R"($$FILE^%ENVPATH())", ""},
      {R"($$FILE^%ENVPATH("a.txt"))", home + "/a.txt"},
      {R"($$FILE^%ENVPATH("a.txt",""))", "/a.txt"},
      {R"($$FILE^%ENVPATH("a.txt","$KAVU_EXP"))", "/a/b/a.txt"},
      {R"($$FILE^%ENVPATH("a.txt","$KAVU_NONE"))", "KAVU_NONE/a.txt"},
      {R"($$FILE^%ENVPATH("/no/such/a.b.txt","KAVU_EXP"))", "/no/such/a.b.txt"},
      {R"($$FILE^%ENVPATH("$KAVU_EXP/a")_" "_$$FILE^%ENVPATH("KAVU$EXP:a"))", "/a/b/a /a/b/a"},
      {R"($$SUBDIR^%ENVPATH("KAVU_EXP","s")_" "_$$SUBDIR^%ENVPATH("/p/","s"))", "/a/b/s /p/s"},
      {R"($$SUBDIR^%ENVPATH("/p")_$$SUBDIR^%ENVPATH(,"s"))", ""},
      {R"($$DEVICE^%ENVPATH("far::/d/f.x","NODE")_$$DEVICE^%ENVPATH("/d/f.x","TYPE"))", "far.x"},
      {R"($$DEVICE^%ENVPATH("","NODE")_$$DEVICE^%ENVPATH("/d/f.x"))", ""},
      {R"($$DEVICE^%ENVPATH(,"DIRECTORY")_$$DEVICE^%ENVPATH(,"NAME")_$$DEVICE^%ENVPATH(,"TYPE"))",
       home + "/"},
  });
}

TEST_F(Paths, InstdirHasItsOwnJoiningRules) {
  env.set("KAVU_EXP", "/a/b/");
  env.unset("KAVU_PRTNS");
  expect_values({
      {R"($$EXP^%INSTDIR("x"))", "/a/b//x"},
      {R"($$PRTNS^%INSTDIR("*.M"))", ""},
      {R"($$MRTNS^%INSTDIR("PATH"))", env.path("mrtns/")},
      {R"($$BUILDPATH^%INSTDIR("/p","f")_$$BUILDPATH^%INSTDIR("","f"))", "/p/f"},
      {R"($$FILE^%INSTDIR("KAVU$SPOOL$X","PATH"))", env.path("spool/PATH")},
      {R"($$FILE^%INSTDIR("KAVU$NONE","f"))", ""},
      {R"($$CDIR^%INSTDIR("f")_$$HOME^%INSTDIR())", env.path("f") + env.home()},
  });
}

TEST_F(Paths, EachInstdirLabelTranslatesItsOwnName) {
  std::vector<Case> cases{{"$$QNTUPDATE^%INSTDIR()", "/update"}};
  env.set("KAVU_QNT_UPDATE", "/update");
  for (const std::string& label : split_words("CRTNS COBJ MRTNS MOBJ RTNS SRTNS PRTNS SAVRTNS GBLS EXP SPL "
                                              "DDP DDPLOG NODNAM HELP BATCH PRINT")) {
    env.write(label + "/file", "");
    env.set("KAVU_" + label, env.path(label));
    cases.push_back({"$$" + label + "^%INSTDIR()", env.path(label)});
  }
  expect_values(cases);
}

TEST_F(Paths, TheTopsAreNoEntries) {
  EXPECT_THAT(env.error_of("do ^%ENVPATH"), HasSubstr("FALLINTOFLST"));
  EXPECT_THAT(env.error_of("do ^%INSTDIR"), HasSubstr("FALLINTOFLST"));
}

}  // namespace
}  // namespace hostlayer::test
