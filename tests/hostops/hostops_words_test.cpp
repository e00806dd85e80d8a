// Every value that an operation puts into a command reaches its program as one word, whatever it holds.

#include <algorithm>

#include "mframe/value.h"
#include "tests/hostops/recorder.h"

namespace hostlayer::test {
namespace {

class Words : public InEnvironment {
 protected:
  void SetUp() override {
    for (const char* program : {"mail", "vi", "lpstat", "rcp", "ls"}) add_recorder(env, program);
    add_recorder(env, "write", 0, true);
    for (const std::string& value : hostile_values) env.write("d/" + value, "");
  }
};

// How the shell on the far side of rcp must see a path: quoted unless it is plain.
std::string for_remote_shell(const std::string& path) {
  const bool plain = std::ranges::all_of(path, [](char c) {
    return is_alphanumeric(c) || contains("_-./:,+@%=", {&c, 1});
  });
  return plain ? path : "'" + replace_all(path, "'", R"('\'')") + "'";
}

TEST_F(Words, ReachTheirProgramsExactly) {
  std::string code, calls;
  for (const std::string& value : hostile_values) {
    code += fmt::format(R"(if $$MAIL^%HOSTOPS(,{0},,"d/"_{0})+$$EDTOPT^%HOSTOPS("vi","d/"_{0})
                           if $$PNTQLIST^%HOSTOPS("d/"_{0})+$$BRCDMSG^%HOSTOPS({0},{0})
                           if $$COPYRTN^%HOSTOPS("far","/dir",{0},{0},0)+$$COPYLIST^%HOSTOPS("d/x","fe:"_{0})
                           if $$DIROUT^%HOSTOPS("list","d",{0})
                           )",
                        m::literal(value));
    const std::string as_path = value.starts_with('-') ? "./" + value : value;
    calls += fmt::format("mail [--] [{0}]\nvi [d/{0}]\nlpstat [-a]\nwrite [--] [{0}]\n< {1}\n", value,
                         replace_all(value, "\n", "\n< "));
    calls += fmt::format("rcp [-p] [far:{}] [{}]\n", for_remote_shell("/dir/" + value + ".m"), as_path);
    calls += fmt::format("rcp [d/x] [fe:{}]\nls [-1p] [--] [{}]\n", for_remote_shell(as_path + "/."), value);
  }
  env.run(code);
  EXPECT_EQ(recorded_calls(env), calls);
  EXPECT_FALSE(env.has("hit"));
}

}  // namespace
}  // namespace hostlayer::test
