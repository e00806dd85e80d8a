#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Input : public InEnvironment {
 protected:
  // Each case is an extrinsic call, and its result, "/" and the ER that it leaves, from none.
  void expect_results(const std::vector<Case>& cases, const std::string& set_up = "") {
    std::string code = "use $principal:nowrap\n" + set_up + "\n";
    for (const Case& one : cases) code += "kill ER write $$" + one.expression + ",\"/\",$get(ER),!\n";
    const auto lines = split_lines(env.run(code));
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].value) << cases[i].expression;
  }
};

TEST_F(Input, NumbersAndArithmeticWithMultipliers) {
  expect_results({
      {R"(FNUM^%FMTVAL("1234.50"))", "1234.5/"},
      {R"(FNUM^%FMTVAL("-.5"))", "-.5/"},
      {R"(FNUM^%FMTVAL("2K"))", "2000/"},
      {R"(FNUM^%FMTVAL("2K3K"))", "5000/"},
      {R"(FNUM^%FMTVAL("25H"))", "2500/"},
      {R"(FNUM^%FMTVAL("1M"))", "1000000/"},
      {R"(FNUM^%FMTVAL("5+2"))", "7/"},
      {R"(FNUM^%FMTVAL("(1+2)*3-1"))", "8/"},
      {R"(FNUM^%FMTVAL("1+2*3"))", "9/"},
      {R"(FNUM^%FMTVAL("7\2+-1"))", "2/"},
      {R"(FNUM^%FMTVAL("-7#3"))", "2/"},
      {R"(FNUM^%FMTVAL("1E3+1"))", "1001/"},
      {R"(FNUM^%FMTVAL("1/3",,2))", ".33/"},
      {R"(FNUM^%FMTVAL("1234,5",",."))", "1234.5/"},
      {R"(FNUM^%FMTVAL(""))", "0/"},
      {R"(FNUM^%FMTVAL("1/0"))", "0/1"},
      {R"(FNUM^%FMTVAL("1.2.3"))", "1.2/1"},
      {R"(FNUM^%FMTVAL("-5."))", "-5/1"},
      {R"(FNUM^%FMTVAL("1E400*1"))", "0/1"},
      {R"(FNUM^%FMTVAL("2**3"))", "0/1"},
      {R"(FNUM^%FMTVAL("1,234.5"))", "0/1"},
  });
}

TEST_F(Input, SomeTextsComeBackAsTyped) {
  std::vector<Case> cases;
  for (const std::string typed :
       {"A", "ABC", "12-34", "B-7", "*x", "5+2K", "1.5M", "2.5K", "10H+3", "2k", "K", "1-2K"})
    cases.push_back({"FNUM^%FMTVAL(\"" + typed + "\")", typed + "/"});
  cases.push_back({R"(MATH^%FMTVAL("5+2K")_" "_$$MATH^%FMTVAL("1.5M")_" "_$$MATH^%FMTVAL("10H+3"))",
                   "7000 1500000 1003/"});
  expect_results(cases);
}

TEST_F(Input, TypedTextNeverRuns) {
  env.add_routine("EVIL", "@X write \"ran\",! quit 1");
  expect_results({
      {R"(MATH^%FMTVAL("$$X^EVIL")_"|"_$$MATH^%FMTVAL("1+$$X^EVIL")_"|"_$$MATH^%FMTVAL("1_2"))", "||/"},
      {R"(MATH^%FMTVAL("@X")_"|"_$$MATH^%FMTVAL("X")_"|"_$$MATH^%FMTVAL("1+""2""")_"|"_$$MATH^%FMTVAL("1 "))",
       "|||/"},
      {R"(FNUM^%FMTVAL("1+$$X^EVIL"))", "1+$$X^EVIL/"},
      {R"m(FNUM^%FMTVAL("1+$C(65)"))m", "1+$C(65)/"},
      {R"(FNUM^%FMTVAL("1+@X"))", "1+@X/"},
      {R"(FNUM^%FMTVAL("1_2"))", "0/1"},
      {R"m(MATH^%FMTVAL($translate($justify("",100000)," ","("))_"|"_$$MATH^%FMTVAL("((2))+((3))"))m", "|5/"},
      {R"(MATH^%FMTVAL("3",2)_" "_$$MATH^%FMTVAL("3",-1)_" "_$$MATH^%FMTVAL("007"))", "3.00  7/"},
  });
}

TEST_F(Input, HugeTextsEndWithoutHanging) {
  const std::string set_up =
      R"(set many=$translate($justify("",200000)," ","1"),ks=$translate(many,1,"K"),sums=""
                                 for i=1:1:50000 set sums=sums_"1+")";
  expect_results(
      {{R"(FNUM^%FMTVAL(many)=many)", "1/1"},
       {R"(FNUM^%FMTVAL("-000"_$extract(many,1,47)))", "-11111111111111111100000000000000000000000000000/"},
       {R"(FNUM^%FMTVAL($extract(many,1,48)_".5"))", "111111111111111111111111111111111111111111111111.5/1"},
       {R"(FCUR^%FMTVAL($extract(many,1,48)))", "111111111111111111111111111111111111111111111111/1"},
       {R"(FNUM^%FMTVAL(ks)=ks)", "1/"},
       {R"(FNUM^%FMTVAL(1_ks)=(1_ks))", "1/"},
       {R"(FNUM^%FMTVAL(sums_1))", "50001/"},
       {R"(MATH^%FMTVAL($extract(many,1,199999)))", "/"},
       {R"(MATH^%FMTVAL($translate($justify("",20000)," ","+")_1))", "1/"},
       {R"(FCUR^%FMTVAL("",many))", "0/"},
       {R"(FLOG^%FMTVAL(many)=many)", "1/1"}},
      set_up);
}

TEST_F(Input, AmountsDropTheirSeparators) {
  expect_results({
      {R"(FCUR^%FMTVAL("1,234.56"))", "1234.56/"},
      {R"(FCUR^%FMTVAL("1 234,56",","))", "1234.56/"},
      {R"(FCUR^%FMTVAL("1.234,50",",."))", "1234.5/"},
      {R"(FCUR^%FMTVAL("199.99",".9"))", "199.99/"},
      {R"(FCUR^%FMTVAL("1.5K"))", "1500/"},
      {R"(FCUR^%FMTVAL("ABC"))", "0/1"},
      {R"(FCUR^%FMTVAL(""))", "0/"},
  });
}

TEST_F(Input, Logicals) {
  expect_results(
      {
          {R"(FLOG^%FMTVAL("t"))", "1/"},
          {R"(FLOG^%FMTVAL("yes"))", "1/"},
          {R"(FLOG^%FMTVAL("N")_$$FLOG^%FMTVAL("F")_$$FLOG^%FMTVAL(0)_$$FLOG^%FMTVAL(1))", "0001/"},
          {R"(FLOG^%FMTVAL(""))", "0/"},
          {R"(FLOG^%FMTVAL("x"))", "X/1"},
          {R"(FLOG^%FMTVAL("oui","NOSI")_$$FLOG^%FMTVAL("OUI","NOSI"))", "1OUI/1"},
          {R"(FLOG^%FMTVAL("Y","NOSI"))", "Y/1"},
          {R"(ILOG^%FMTVAL(.X,"NOSI")_"/"_X)", "/0/"},
      },
      "set X=\"si\"");
}

TEST_F(Input, ByTypeCode) {
  expect_results({
      {R"(INT^%FMTVAL("","N")_$$INT^%FMTVAL("","$")_"|"_$$INT^%FMTVAL("","D")_"|"_$$INT^%FMTVAL("","L"))",
       "00||0/"},
      {R"(INT^%FMTVAL("abc","U"))", "ABC/"},
      {R"(INT^%FMTVAL("abc","T")_$$INT^%FMTVAL("abc")_$$INT^%FMTVAL("abc","PCT"))", "abcabcabc/"},
      {R"(INT^%FMTVAL("01/05/08","D"))", "61000/"},
      {R"(INT^%FMTVAL("05-JAN-2008","D","DD-MON-YEAR"))", "61000/"},
      {R"(FDAT^%FMTVAL("02/30/08"))", "-1/1"},
      {R"(INT^%FMTVAL("1:45 PM","C"))", "49500/"},
      {R"(FTIM^%FMTVAL("25:00"))", "-1/1"},
      {R"(FUPC^%FMTVAL("abc"))", "ABC/"},
  });
}

TEST_F(Input, InumLeavesItsResultInXAndReturnsER) {
  EXPECT_EQ(env.run(R"(set %TS="kept",%TN=5,X="1,234.5",TYP="$"
                       write $$INUM^%FMTVAL(.X),"/",X,"/",$$FTIM^%FMTVAL("12:00"),"/",%TS,"/",%TN,!
                       set X="1,234.5",TYP="N" write $$INUM^%FMTVAL(.X),"/",X,!)"),
            "/1234.5/43200/kept/5\n1/0\n");
}

}  // namespace
}  // namespace hostlayer::test
