// The text conversions, called from M as the application calls them.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Conversions = InEnvironment;

// Each case is `function(input)`, and gives the output in hexadecimal, a blank and the status.
const char* const shown = R"M(@show(function,input) new out,rc,hex,hexrc
  xecute "do &hostbridge."_function_"(input,.out,.rc)"
  do &hostbridge.dec2hex(out,.hex,.hexrc)
  quit hex_" "_rc)M";

TEST_F(Conversions, HexadecimalBothWays) {
  env.add_routine("SHOW", std::string("quit\n") + shown);
  expect_values({
      {R"($$show^SHOW("dec2hex","abc"))", "363136323633 1"},
      {R"($$show^SHOW("dec2hex",$char(0,127,128,255)))", "3030374638304646 1"},
      {R"($$show^SHOW("dec2hex",""))", " 0"},
      {R"($$show^SHOW("hex2dec","616263"))", "616263 1"},
      {R"($$show^SHOW("hex2dec","00"))", "00 1"},
      {R"($$show^SHOW("hex2dec","0aFf"))", "0AFF 1"},
      {R"($$show^SHOW("hex2dec",""))", " 0"},
      {R"($$show^SHOW("hex2dec","616"))", " 0"},
      {R"($$show^SHOW("hex2dec","6G"))", " 0"},
      {R"($$show^SHOW("hex2dec","6 "))", " 0"},
  });
}

}  // namespace
}  // namespace hostlayer::test
