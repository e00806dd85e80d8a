#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

// Three directories of routines on the search path, and the selector's own routines linked before
// they take its place.
class Selector : public InEnvironment {
 protected:
  Selector() {
    for (const auto& [directory, stems] : std::vector<std::pair<std::string, std::string>>{
             {"a", "A ABC B C CD _A x"}, {"b", "D _B ABD"}, {"c", "A AB E _A _C"}})
      for (const std::string& stem : split_words(stems)) env.write(directory + "/" + stem + ".m", "");
  }

  static std::string on_path(const std::string& zroutines) {
    return "zlink \"_PICKRTN\" zlink \"_MFRAME\" zlink \"_ASKLINE\" zlink \"_ATTACH\" zlink \"_FETCHLN\"\n"
           "set $zroutines=\"" +
           zroutines + "\"\n";
  }

  // Writes the selection in %ZR, or in another array, as "count: name=directory ...".
  static std::string show(const std::string& array = "%ZR") {
    return fmt::format(
        R"(write $get({0},"-"),":" set n="" for  set n=$order({0}(n)) quit:n=""  write " ",n,"=",{0}(n))"
        "\nwrite !\n",
        array);
  }

  // The output with the environment's directory left out of each path.
  std::string run(const std::string& code, const std::string& input = "") {
    return replace_all(env.run(code, input), env.home() + "/", "");
  }
};

TEST_F(Selector, QuietSelectionMergesTheDirectoriesInPathOrder) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"*", "12: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {"A:C", "6: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/"},
      {"C:A", "-:"},
      {"A:A", "1: A=a/"},
      {"%A:B", "8: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/"},
      {"A%", "1: AB=c/"},
      {"%%", "3: %A=a/ %B=b/ %C=c/"},
      {"x", "1: x=a/"},
      {"X:*", "9: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {":B", "5: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/"},
      {"A:C*", "7: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/"},
      {"A* 'AB*", "1: A=a/"},
      {"* -A*", "8: %A=a/ %B=b/ %C=c/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {"'B -C* CD", "1: CD=a/"},
      {"*D", "3: ABD=b/ CD=a/ D=b/"},
      {"A.(B)", "1: AB=c/"},
  };
  std::string code = on_path(env.path("a") + " b c/"), expected;
  for (const auto& [patterns, selection] : cases) {
    code += "kill %ZI set %ZE=\"\"";
    for (const std::string& pattern : split_words(patterns)) code += ",%ZI(\"" + pattern + "\")=\"\"";
    code += " do INT^%PICKRTN\n" + show() + "write $data(%ZE),$data(%ZI),!\n";
    expected += selection + "\n010\n";
  }
  EXPECT_EQ(run(code), expected);
}

}  // namespace
}  // namespace hostlayer::test
