// %SRCDROP: deleting routines where the selector finds them, or in one element of the search path.

#include "progtools/srcdrop/element.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

TEST(SrcdropElement, IsTheFirstWhoseSourcesAreTheDirectory) {
  const std::string zroutines = "/o1(/s1 /s2) /lib/x.so /OLB.OLB(/s3) /o3*(/s3/) /s4 /o5(/s3)";
  const struct {
    std::string directory;
    std::optional<srcdrop::Element> element;
  } cases[] = {
      {"/s1", srcdrop::Element{"/o1/", "/s1/"}},
      {"/s2/", srcdrop::Element{"/o1/", "/s2/"}},
      {"/s3", srcdrop::Element{"/o3/", "/s3/"}},
      {"/s4//", srcdrop::Element{"/s4/", "/s4/"}},
      {"/s1/../s4", srcdrop::Element{"/s4/", "/s4/"}},
      {"/o1", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
  };
  for (const auto& [directory, element] : cases) {
    const auto found = srcdrop::element_with_sources(zroutines, directory);
    EXPECT_EQ(found.has_value(), element.has_value()) << directory;
    if (found && element) {
      EXPECT_EQ(found->objects, element->objects) << directory;
      EXPECT_EQ(found->sources, element->sources) << directory;
    }
  }
}

class Srcdrop : public InEnvironment {
 protected:
  // A routine's source, object and procedure files in one of the environment's directories.
  void add_files(const std::string& directory, const std::string& stem) {
    for (const char* type : {".m", ".proc"}) env.write(fmt::format("{}/{}{}", directory, stem, type), "");
    env.write(fmt::format("{}/obj/{}.o", directory, stem), "");
  }

  std::string files() {
    return env.shell("cd mrtns && find . ../crtns -type f | LC_ALL=C sort | tr '\\n' ' '").out;
  }
};

TEST_F(Srcdrop, DeletesTheSelectedRoutinesAndListsThemEightToARow) {
  // Names that none of the environment's own routines has.
  for (const char* stem : {"QQ1", "QQ2", "QQ3", "QQ4", "QQ5", "QQ6", "QQ7", "QQ8", "_QQ9"})
    add_files("mrtns", stem);
  add_files("crtns", "QQ1");
  env.write("mrtns/MUMPS.OLB", "");
  add_files("mrtns", "B");
  EXPECT_THAT(
      env.run("do ^%SRCDROP", "QQ*\n%QQ*\n\n"),
      HasSubstr(
          "Routine:  \n\n%QQ9      QQ1       QQ2       QQ3       QQ4       QQ5       QQ6       QQ7\nQQ8\n"));
  EXPECT_EQ(files(), "../crtns/QQ1.m ../crtns/QQ1.proc ../crtns/obj/QQ1.o ./B.m ./B.proc ./obj/B.o ");
}

TEST_F(Srcdrop, DelDeletesTheListWhereTheSelectorFindsIt) {
  add_files("mrtns", "QA");
  add_files("mrtns", "QB");
  add_files("crtns", "QB");
  add_files("crtns", "QC");
  env.run(R"(do DEL^%SRCDROP("QA,,QC") do DEL^%SRCDROP("") do DEL^%SRCDROP())");
  EXPECT_EQ(
      files(),
      "../crtns/QB.m ../crtns/QB.proc ../crtns/QC.m ../crtns/QC.proc ../crtns/obj/QB.o ../crtns/obj/QC.o "
      "./QB.m ./QB.proc ./obj/QB.o ");
  env.run(R"(do DEL^%SRCDROP("QB*"))");
  EXPECT_EQ(
      files(),
      "../crtns/QB.m ../crtns/QB.proc ../crtns/QC.m ../crtns/QC.proc ../crtns/obj/QB.o ../crtns/obj/QC.o ");
}

TEST_F(Srcdrop, DelWithADirectoryTouchesOnlyThatElement) {
  add_files("mrtns", "_QP");
  add_files("crtns", "_QP");
  add_files("crtns", "QQ");
  env.write("crtns/obj/MUMPS.OLB", "");
  env.run(R"(do DEL^%SRCDROP("%QP,QQ","KAVU_CRTNS:"))");
  EXPECT_EQ(files(), "../crtns/QQ.proc ../crtns/_QP.proc ./_QP.m ./_QP.proc ./obj/_QP.o ");
  env.write("crtns/KRX$DEFAULTS.m", "");
  env.run(
      R"(do DEL^%SRCDROP("%QP",$ztrnlnm("HOME")_"/nowhere") do DEL^%SRCDROP("KRX$DEFAULTS","KAVU_CRTNS"))");
  EXPECT_EQ(files(),
            "../crtns/KRX$DEFAULTS.m ../crtns/QQ.proc ../crtns/_QP.proc ./_QP.m ./_QP.proc ./obj/_QP.o ");
  env.write("crtns/QR.m", "");
  env.run(R"(do DEL^%SRCDROP("../crtns/QR,%QP",$ztrnlnm("KAVU_MRTNS")))");
  EXPECT_EQ(files(), "../crtns/KRX$DEFAULTS.m ../crtns/QQ.proc ../crtns/QR.m ../crtns/_QP.proc ./_QP.proc ");
}

}  // namespace
}  // namespace hostlayer::test
