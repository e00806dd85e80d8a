// %STEPKIT as an operator runs it, and the upgrade files that it writes, read back by the loaders.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Stepkit : public InEnvironment {
 protected:
  Stepkit() {
    // The operator's pauses are the product's; the tests need not sit through them.
    env.write("mrtns/_OSLAYER.m", replace_all(env.read(source_directory() + "/standins/routines/_OSLAYER.m"),
                                              "WAIT(seconds)\thang seconds quit 1", "WAIT(seconds)\tquit 1"));
    env.write("out/.keep", "");
    env.write("mrtns/ABC.m", "ABC\t; shipped\n\tquit\n");
    env.write("mrtns/FEE1.m", "FEE1\t; kept at home\n\tquit\n");
    env.write("crtns/XYZ.m", "XYZ\t; compiled\n\tquit\n");
    env.write("mrtns/ZCUS.m", "ZCUS\t; the customer's\n\tquit\n");
    env.run(R"(set ^CUVAR("%VN")="4.0 release"
               set ^DBTBL("SYSDEV",1)="one",^DBTBL("SYSDEV",1,"AB")="ab",^DBTBL("SYSDEV",1,"z")="lower"
               set ^DBTBL("SYSDEV",13,"ZIP",1)="zip",^DBTBL("OTHER",1)="other"
               set ^KAVTBL(0,5)="function",^KAVTBL(1,"%M")="menu",^KAVTBL(2,1,1)="two",^KAVTBL(9)="nine"
               set ^STBL("X",1)="table",^TRN("@b",1)="code",^TRN("@b",1,2)="deeper",^TRN("c",2)="code"
               set ^UTBL("ABC")="top",^UTBL("ABC",1)="below",^CNVTBL(1)="conversion"
               set ^ABC(1)="no",^ABC(1,2)="misc",^XYZ=1)");
  }

  std::string answers(const std::string& directory, const std::string& rest) {
    return "\n\n" + directory + "\n" + rest;
  }
};

TEST_F(Stepkit, WritesTheUpgradeFilesOfTheVersion) {
  const std::string misc = "Y\nABC(1,\n" + std::string(14, '\n') + "N\n";
  const std::string shown = env.run("do ^%STEPKIT", answers(env.path("out"), "N\n" + misc + "N\n"));
  EXPECT_THAT(shown, HasSubstr("RMS files for version 4.0 done at "));
  EXPECT_THAT(shown, HasSubstr("Process completed at "));
  EXPECT_EQ(join(list_directory(env.path("out")), " "),
            ".keep V40.GBL1 V40.GBL2 V40.GBL3 V40.GBL4 V40.GBL5 V40.RO1 V40.RO2");

  Environment customer;
  for (const std::string type : {"GBL1", "GBL2", "GBL3", "GBL4", "GBL5", "RO1", "RO2"})
    customer.write("V40." + type, env.read("out/V40." + type));
  customer.write("main/.keep", "");
  customer.write("compiled/.keep", "");
  EXPECT_EQ(
      customer.run(R"(for type=1:1:5 set IO="V40.GBL"_type do ^%DATAFEED
                            for global="^DBTBL","^KAVTBL","^STBL","^TRN","^UTBL","^CNVTBL","^ABC" zwrite @global
                            set IO="V40.RO1",RTNDIR="main" open IO do ^%MIGCODE
                            set IO="V40.RO2",RTNDIR="compiled" open IO do ^%MIGCODE)"),
      "^DBTBL(\"SYSDEV\",1)=\"one\"\n^DBTBL(\"SYSDEV\",1,\"AB\")=\"ab\"\n"
      "^DBTBL(\"SYSDEV\",13,\"ZIP\",1)=\"zip\"\n^KAVTBL(0,5)=\"function\"\n^KAVTBL(1,\"%M\")=\"menu\"\n"
      "^KAVTBL(2,1,1)=\"two\"\n^STBL(\"X\",1)=\"table\"\n^TRN(\"@b\",1)=\"code\"\n^TRN(\"c\",2)=\"code\"\n"
      "^UTBL(\"ABC\")=\"top\"\n^CNVTBL(1)=\"conversion\"\n^ABC(1,2)=\"misc\"\n");
  EXPECT_EQ(join(list_directory(customer.path("main")), " "), ".keep ABC.m ABC.o");
  EXPECT_EQ(join(list_directory(customer.path("compiled")), " "), ".keep XYZ.m XYZ.o");
  EXPECT_EQ(customer.read("compiled/XYZ.m"), env.read("crtns/XYZ.m"));
}

}  // namespace
}  // namespace hostlayer::test
