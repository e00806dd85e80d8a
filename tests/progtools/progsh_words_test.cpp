// The shell's helpers as M calls them: command words, wildcards, references and line ranges.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using ShellWords = InEnvironment;

TEST_F(ShellWords, CommandWordsMatchFromTheirMinimumToTheirWholeLength) {
  expect_values({
      {R"($$MATCH^%PROGSH("load abc","LOAD",3))", "1"},
      {R"($$MATCH^%PROGSH("LO","LOAD",3))", "0"},
      {R"($$MATCH^%PROGSH("LOADS","LOAD",3))", "0"},
      {R"($$MATCH^%PROGSH("z x","ZPRINT",1))", "1"},
      {R"($$MATCH^%PROGSH("ZW","ZPRINT",1))", "0"},
      {R"($$MATCH^%PROGSH("","WRITE",1))", "0"},
      {R"($$UC^%PROGSH("aZ9é-b"))", "AZ9é-B"},
  });
}

// What each line leaves to M, how many commands took from it, and the default routine after it.
TEST_F(ShellWords, CommandsTakeTheFrontOfTheLineInTurn) {
  const std::vector<std::vector<std::string>> cases{
      {"LOAD ABC W X", "W X", "1", "ABC"},
      {"load abc ZL xyz S Y=1", "S Y=1", "2", "xyz"},
      {"ZLOAD  K", "K", "1", ""},
      {"ZLO R D X", "D X", "1", "R"},
      {"LO X", "LO X", "0", "-"},
      {"D X", "D X", "0", "-"},
      {"S X=1", "S X=1", "0", "-"},
      {"W X", "W X", "0", "-"},
      {"ZW", "ZW", "0", "-"},
      {"HIDE A,B K", "K", "1", "-"},
  };
  std::vector<Case> values;
  for (const auto& one : cases) {
    values.push_back(
        {fmt::format(R"($$line^SHW("{}"))", one[0]), fmt::format("{}|{}|{}", one[1], one[2], one[3])});
  }
  env.add_routine("SHW", R"(quit
      @line(zzz) new READ set n=$$EXTEND^%PROGSH(.zzz) quit zzz_"|"_n_"|"_$get(READ("LOAD"),"-"))");
  expect_values(values);
}

TEST_F(ShellWords, WildcardsBecomePatterns) {
  env.add_routine("SHW", R"(quit
      @wild(in) new negate set pattern=$$WILDCARD^%PROGSH(in,.negate) quit pattern_" "_negate)");
  expect_values({
      {R"($$wild^SHW("AB*"))", R"(1"AB".E 0)"},
      {R"($$wild^SHW("*X?"))", R"(.E1"X"1E 0)"},
      {R"($$wild^SHW("""*"""))", R"(1"*" 0)"},
      {R"($$wild^SHW("'A*"))", R"(1"A".E 1)"},
      {R"($$wild^SHW("""a""""b""?"))", R"(1"a""b"1E 0)"},
      {R"($$wild^SHW("a""?""b"))", R"(1"a?b" 0)"},
      {R"($$wild^SHW(""))", " 0"},
      {R"("AB1"?@$$WILDCARD^%PROGSH("A*1"))", "1"},
  });
}

TEST_F(ShellWords, ReferencesQuoteAllButDigits) {
  expect_values(
      {
          {R"($$QUOTE^%PROGSH(12))", "12"},
          {R"($$QUOTE^%PROGSH(-1))", R"("-1")"},
          {R"($$QUOTE^%PROGSH("a""b"))", R"("a""b")"},
          {R"($$QUOTE^%PROGSH(""))", R"("")"},
          {R"($$NAME^%PROGSH("X",.S,0))", "X"},
          {R"($$NAME^%PROGSH("X",.S,2))", R"(X(1,"a""b"))"},
          {R"($$NAME^%PROGSH("",.S,2))", ""},
      },
      R"(set S(1)=1,S(2)="a""b")");
}

TEST_F(ShellWords, LineRangesSplitIntoTheirParts) {
  env.add_routine("SHW", R"(quit
      @range(str) new (str,READ) do PLR^%PROGSH(str,.f,.o,.p,.t,.e) quit f_"|"_o_"|"_p_"|"_t_"|"_e
      @parse(str) new (str) do PARSE^%PROGSH(.str," ",2,.a,.b) quit a_"|"_b_"|"_str)");
  expect_values(
      {
          {R"($$range^SHW("ABC"))", "ABC|+0|R||+0"},
          {R"($$range^SHW("ABC+2^R2:DEF-1"))", "ABC|+2|^R2|DEF|-1"},
          {R"($$range^SHW("^XYZ"))", "|+0|^XYZ||+0"},
          {R"($$range^SHW("+3:END"))", "|+3|R|END|+0"},
          {R"($$range^SHW("CALC+3"))", "CALC|+3|R||+3"},
          {R"($$parse^SHW("LOAD ABC W X"))", "LOAD|ABC|W X"},
          {R"($$parse^SHW("LC"))", "LC||"},
      },
      R"(set READ("LOAD")="R")");
}

}  // namespace
}  // namespace hostlayer::test
