// %SPACEGD on the real database, with a library that reports the file's allocation and the disk's
// free space as the test chooses.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class FreeSpace : public InEnvironment {
 protected:
  FreeSpace() {
    env.add_routine("%OSLAYER", R"(quit
        @ENVPATH(name,mode) quit $ztrnlnm(name)
        @PARSE(spec,part) quit $select($get(part)="":spec,part="DEVICE":"disk1",1:"")
        @FILE(file,item) quit 3000
        @GETDVI(device,item) quit $select(device="disk1":500,1:""))");
  }

  // The blocks that the guard finds for the region, as it computes them.
  static constexpr const char* space =
      R"((3000\$view("TOTALBLOCKS","DEFAULT"))*$view("FREEBLOCKS","DEFAULT")+500)";
};

// Another region's restriction keeps ^NOSIGNON in being, so that the guard's own changes take no block
// and the figures stay as the test finds them.
TEST_F(FreeSpace, RestrictsOnlyWithPermissionAndLiftsAtTheMinimum) {
  EXPECT_EQ(env.run(std::string(R"(set ^NOSIGNON("OTHER")=1,^UTBL("FREEB","DEFAULT")=0,space=)") + space + R"(
                    set ^UTBL("FREEB","DEFAULT")=space+1 do INT^%SPACEGD write $data(^NOSIGNON("DEFAULT"))," "
                    set %REST=1,today=+$horolog do INT^%SPACEGD set record=^NOSIGNON("DEFAULT")
                    write $piece(record,"|",1)=(space-500),+$piece(record,"|",2)=today," ",$piece(record,"|",3,4)," "
                    set ^UTBL("FREEB","DEFAULT")=space kill %REST do INT^%SPACEGD
                    write $data(^NOSIGNON("DEFAULT")),$data(^NOSIGNON("OTHER")),!)"),
            "0 11 |0 01\n");
}

TEST_F(FreeSpace, ShowsEachRegionAndWhatBecameOfTheRestrictions) {
  const std::string run = std::string("set ^UTBL(\"FREEB\",\"DEFAULT\")=") + space + "+1000 do ^%SPACEGD\n";
  const std::string applied = env.run("set %REST=1 " + run);
  EXPECT_THAT(
      applied,
      HasSubstr("\x1b[;7m FREE BLOCK STATUS \x1b[m\n                                  (In VMS blocks)\n"));
  EXPECT_THAT(applied, testing::ContainsRegex(
                           "\nDEFAULT {10}[ 0-9,]{9}  \\+ +500  = +[0-9,]+   \x0ex\x0f +[0-9,]+ \\*\n"));
  EXPECT_THAT(applied, HasSubstr("RESTRICTIONS HAVE BEEN APPLIED TO TELLER SIGN-ON'S UNTIL MORE BLOCKS\n"
                                 "               ARE FREED IN THE REGIONS MARKED WITH A '*'"));
  EXPECT_THAT(applied,
              HasSubstr(" Region \x1b[;1mDEFAULT\x1b[m (file " + env.path("gbls/mumps.dat") + ")\n\n"));
  EXPECT_THAT(env.run("set %REST=1 " + run), HasSubstr("Restrictions on sign-on's remain in force"));
  EXPECT_THAT(env.run(run), HasSubstr("Restrictions on sign-on's remain in force"));
  EXPECT_THAT(env.run("set ^UTBL(\"FREEB\",\"DEFAULT\")=0 do ^%SPACEGD"),
              HasSubstr("Restrictions on sign-on's have been removed"));
  EXPECT_THAT(env.run("set ^UTBL(\"FREEB\",\"DEFAULT\")=0 do ^%SPACEGD"), Not(HasSubstr("Restrictions")));
}

TEST_F(FreeSpace, SaysSoWhenNoRegionHasAMinimum) {
  EXPECT_EQ(env.run("do ^%SPACEGD,INT^%SPACEGD"), "\n\nNo minimum block restrictions\n");
}

}  // namespace
}  // namespace hostlayer::test
