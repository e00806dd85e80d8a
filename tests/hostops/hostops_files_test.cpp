#include "mframe/value.h"
#include "tests/hostops/recorder.h"

namespace hostlayer::test {
namespace {

class FileOperations : public InEnvironment {
 protected:
  void SetUp() override {
    for (const char* file : {"d/a.txt", "d/b.txt", "d/c.log", "d/sub/x"}) env.write(file, file);
  }
};

TEST_F(FileOperations, ListDirectoriesOnTheDeviceOrIntoAFile) {
  env.set("KAVU_DATA", env.path("d"));
  const Outcome listed = env.try_run(R"(set x=$$DIR^%HOSTOPS("KAVU_DATA","*.txt") write "[",x,"]",!
                                         set x=$$DIR^%HOSTOPS("/no/such","*") write "[",x,"]",!
                                         write "[",$$DIR^%HOSTOPS(),"]",!)");
  EXPECT_EQ(listed.out, env.path("d/a.txt") + "\n" + env.path("d/b.txt") + "\n[0]\n[2]\n[]\n");
  expect_values(
      {{fmt::format(R"($$DIROUT^%HOSTOPS("{}","KAVU_DATA"))", env.path("all.lst")), "0"},
       {fmt::format(R"($$DIROUT^%HOSTOPS("{}","{}","*.log"))", env.path("log.lst"), env.path("d")), "0"}});
  EXPECT_EQ(env.read("all.lst"), "a.txt\nb.txt\nc.log\n\nsub:\nx\n");
  EXPECT_EQ(env.read("log.lst"), "c.log\n");

  const Outcome missing = env.try_run(R"(write $$DIROUT^%HOSTOPS("none.lst","/no/such"),!)");
  EXPECT_EQ(missing.out, "1\n");
  EXPECT_FALSE(env.has("none.lst"));
}

TEST_F(FileOperations, ListWithTheOptionsThatTheQualifiersAskFor) {
  add_recorder(env, "ls");
  env.run(R"(if $$DIR^%HOSTOPS("d","*.log","/SIZ/DAT")+$$DIR^%HOSTOPS("d","*.log","/SIZEDATE")
             if $$DIR^%HOSTOPS("d","","/DAT")+$$DIROUT^%HOSTOPS("out","d",,"/DAT/SIZ"))");
  EXPECT_EQ(recorded_calls(env),
            fmt::format("ls [-1p] [-s] [-l] [--] [{0}]\nls [-1p] [-s] [--] [{0}]\nls [-1p] [-l]\n"
                        "ls [-1p] [-l] [-s] [--] [a.txt] [b.txt] [c.log] [sub]\n",
                        "d/c.log"));
}

TEST_F(FileOperations, NameTheFileOfALineOfASizeListing) {
  expect_values(
      {{R"($$FILENAM^%HOSTOPS("   12 report.txt"))", "report.txt"},
       {R"($$FILENAM^%HOSTOPS("4 /a/b/c.log"))", "c.log"},
       {R"($$FILENAM^%HOSTOPS("4 sub/")_$$FILENAM^%HOSTOPS("ToTaL 48")_$$FILENAM^%HOSTOPS(""))", ""},
       {R"($$FILENAM^%HOSTOPS("total48")_$$FILENAM^%HOSTOPS("4")_$$FILENAM^%HOSTOPS())", ""}});
}

TEST_F(FileOperations, DeleteTheNamedFilesWithoutTheirVersions) {
  for (const std::string& name : hostile_values) env.write("d/" + name, name);
  env.write("-rf", "");
  std::string names;
  for (const std::string& name : hostile_values) names += "_\",\"_" + m::literal(name);
  expect_values({{R"($$DELETE^%HOSTOPS("d/a.txt;1,d/sub/x;3"))", "0"},
                 {R"($$DELETE^%HOSTOPS("*.log",$$CDIR^%ENVPATH("d")))", "0"},
                 {R"($$DELETE^%HOSTOPS("no,such;2,,file"))", "0"},
                 {"$$DELETE^%HOSTOPS(\"b.txt\"" + names + ",\"d\")", "0"}});
  // A ";" starts a version and a "$" a logical name, so those names mean other files.
  EXPECT_EQ(list_directory(env.path("d")), (std::vector<std::string>{"$(touch hit)", "a;touch hit", "sub"}));
  EXPECT_TRUE(env.has("-rf"));
  EXPECT_FALSE(env.has("hit"));
}

TEST_F(FileOperations, CopyAndAppendFiles) {
  for (const std::string& name : hostile_values) env.write(name, name + "\n");
  std::string code;
  for (const std::string& name : hostile_values)
    code += fmt::format("write $$COPYFIL^%HOSTOPS({0},\"copies/\"_{0}),$$MERGE^%HOSTOPS({0},\"all\"),!\n",
                        m::literal(name));
  env.write("copies/.keep", "");
  std::string all, results;
  for (const std::string& name : hostile_values) {
    all += name + "\n";
    results += "00\n";
  }
  EXPECT_EQ(env.run(code), results);
  EXPECT_EQ(env.read("all"), all);
  for (const std::string& name : hostile_values) EXPECT_EQ(env.read("copies/" + name), name + "\n");
  EXPECT_FALSE(env.has("hit"));
  EXPECT_EQ(env.try_run(R"(write $$COPYFIL^%HOSTOPS("none","x"),$$MERGE^%HOSTOPS("none","all"),!)").out,
            "11\n");
}

}  // namespace
}  // namespace hostlayer::test
