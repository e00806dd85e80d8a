#include "mframe/value.h"

#include "mframe/node_name.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Values = InEnvironment;

// Prints every case in which C++ and the runtime disagree.
TEST_F(Values, AreInterpretedAndCollatedAsTheRuntimeDoes) {
  env.add_probe();
  EXPECT_EQ(env.run(R"m(
    set texts="|0|-0|00|1|01|1.|1.0|1.5|-1.5|.5|0.5|-.05|.|-|--2|+-3x|3 apples|1E2|1E|1E-2|12e2|25E-1|a|B|a""b"
    set texts=texts_"|123456789012345678|1234567890.123456789|1E-60|10|9|-10|-9|"_$char(0,1)_"a"_$char(127,159,160,255)
    for i=1:1:$length(texts,"|") set a=$piece(texts,"|",i) do
    . set want=''a_" "_(a\1)_" "_(a=+a)_" "_$piece($extract($name(x(a)),1,$length($name(x(a)))-1),"(",2,99)
    . write:$$interpret^PROBE(a)'=want $$interpret^PROBE(a)," is not ",want,!
    . for j=1:1:$length(texts,"|") set b=$piece(texts,"|",j) write:$$collates^PROBE(a,b)'=(b]]a) a," and ",b,!
    for a="","a","a||b||||c","|||" for i=-1:1:5 for j=-1:1:5 write:$$pieces^PROBE(a,"||",i,j)'=$piece(a,"||",i,j) a,i,j,!
    )m"),
            "");
}

TEST(NodeNames, ReadBackWhatTheyWrite) {
  const m::NodeName name{"^%Ab1", {"", "-1.5", "01", "a\",)", std::string(300, '\0') + "x"}, "/x/y.gld"};
  EXPECT_EQ(m::parse_node_name(name.text()), name);
}

TEST(NodeNames, RefuseAnythingThatWouldNeedEvaluating) {
  for (const char* text : {"", "^", "^(1)", "1a", "a%", "a(", "a()", "a(1,)", "a(b)", "a($job)", "a(1+1)",
                           "a(\"x)", "a(1)b", "a($C(256))", "a(\"x\"_y)", "^|x|a", "@a"})
    EXPECT_EQ(m::parse_node_name(text), std::nullopt) << text;
}

}  // namespace
}  // namespace hostlayer::test
