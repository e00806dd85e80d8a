#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

// The batch submission hands its entry reference to the job launcher; here a launcher that records it.
class Submission : public InEnvironment {
 protected:
  void SetUp() override {
    env.add_routine("%BATCHJB", R"(quit
      @SUBMIT(BCHNUM,JOBNUM,EVENT,REF) set ^SUBMIT($increment(^SUBMIT))=REF_" JOBOFF="_$get(JOBOFF)
      set ER=$get(^REFUSE,0) quit)");
    env.add_routine("BATCHENG", R"(quit
      @JOBEND set ^SUBMIT($increment(^SUBMIT))="JOBEND JOBABT="_JOBABT quit)");
  }

  std::string submitted() { return env.run(R"(for i=1:1:$get(^SUBMIT) write ^SUBMIT(i),!)"); }
};

TEST_F(Submission, SubmitsAWholeBatchWithTheEnvironment) {
  env.set("KAVU_DIR", "/env/dir");
  EXPECT_EQ(env.run(R"(write $$SBMTBCH^%HOSTOPS(12,0,"EOD"),%DIR,!
                       set %DIR="other" write $$SBMTBCH^%HOSTOPS(12,"","EOD","Q",,1,2),!)"),
            "0/env/dir\n0\n");
  EXPECT_EQ(submitted(),
            "INIT^%BATCHJB(\"/env/dir\",12,0,\"EOD\",1) JOBOFF=\n"
            "INIT^%BATCHJB(\"other\",12,\"\",\"EOD\",1) JOBOFF=\n");
}

TEST_F(Submission, SubmitsOneJobWithItsOffsetFromTheQueueOrFromTheCaller) {
  EXPECT_EQ(env.run(R"(set ^QUEUE(12,3)="1|2|3|4|5|6|7|8|9|600|11"
                       write $$SBMTBCH^%HOSTOPS(12,3,"EOD"),$$SBMTBCH^%HOSTOPS(12,4,"EOD",,90),!
                       set ^REFUSE=1 write $$SBMTBCH^%HOSTOPS(12,4,"EOD",,90),!)"),
            "00\n1\n");
  EXPECT_EQ(submitted(),
            "SUBMITJ^%BATCHJB(12,3,\"EOD\",1) JOBOFF=600\n"
            "SUBMITJ^%BATCHJB(12,4,\"EOD\",2) JOBOFF=90\n"
            "SUBMITJ^%BATCHJB(12,4,\"EOD\",2) JOBOFF=90\n");
  EXPECT_THAT(env.error_of(R"(write $$SBMTBCH^%HOSTOPS(12,5,"EOD"))"), HasSubstr("UNDEF"));
}

TEST_F(Submission, EndsTheHeadSequenceJobFirst) {
  env.run(R"(set HDSEQ=1,x=$$SBMTBCH^%HOSTOPS(12,4,"EOD",,90) write:JOBABT'=2 "no JOBABT",!)");
  EXPECT_EQ(submitted(), "JOBEND JOBABT=2\nSUBMITJ^%BATCHJB(12,4,\"EOD\",2) JOBOFF=90\n");
}

TEST_F(Submission, NoValueChangesTheReference) {
  env.run(R"m(set x=$$SBMTBCH^%HOSTOPS("1"",2) halt ;",1.50,"a"_$char(10)_"b",,"7"""))m");
  EXPECT_EQ(submitted(), "SUBMITJ^%BATCHJB(\"1\"\",2) halt ;\",1.5,\"a\"_$C(10)_\"b\",2) JOBOFF=7\"\n");
}

using BatchStop = InEnvironment;

}  // namespace
}  // namespace hostlayer::test
