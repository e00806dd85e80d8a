#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

// Batch 5 has two jobs, which the batch engine runs through the entry reference in piece 1.
constexpr const char* batches = R"m(kill ^QUEUE,^QUECTRL,^RAN
    set ^QUEUE(5)="Nightly|D|||0",^QUEUE(5,1)="step^BATCHTEST(1)",^QUEUE(5,3)="step^BATCHTEST(3)|||||||||0")m";

class BatchJobs : public InEnvironment {
 protected:
  void SetUp() override {
    env.add_routine("BATCHTEST", R"(quit
        @step(job) set ^RAN(job)=$job_"|"_$get(GREETING)_"|"_$get(RESUB)_"|"_$get(%DIR) quit
        @long set ^RAN("long")=$job hang 120 set ^RAN("done")=1 quit
        @ctrl(b,j,v,JOBOFF) new off,r,p set ^QUECTRL("EV",5,3)="keep"
        do CTRL^%BATCHJB(b,j,.off,v) set r=$get(^QUECTRL("EV",b,j)) quit:r="" $get(off,"none")_" "
        for p=2,5,6,8 set p(p)=$piece(r,"|",p) set:p>5&(p(p)'="") p(p)=p(p)-$piece(r,"|",4)
        quit off_" "_($piece(r,"|")=$job)_"|"_p(2)_"|"_p(5)_"|"_p(6)_"|"_$piece(r,"|",7)_"|"_p(8)_"|"_$length(r,"|"))");
    env.run(batches);
  }

  std::string wait_for(const std::string& node) {
    if (!eventually([&] { return env.value_of("$data(" + node + ")") != "0"; }))
      throw std::runtime_error("Nothing in " + node);
    return env.value_of(node);
  }
};

TEST_F(BatchJobs, AWholeBatchRunsInItsOwnProcessWithTheCallersVariables) {
  env.run(R"m(set ^QUECTRL("EOD",5,3)="old",^QUECTRL("EOD",6,1)="other")m");
  const std::string submitter = env.run(R"m(set GREETING="hello",ER=1
      do SUBMIT^%BATCHJB(5,0,"EOD","INIT^%BATCHJB(""/env"",5,0,""EOD"",1)")
      write ER,"|",$job,!)m");
  EXPECT_EQ(before(submitter, "|"), "0");
  const std::string ran = wait_for("^RAN(3)");
  const std::string job = before(ran, "|");
  EXPECT_NE(job + "\n", after(submitter, "|"));
  EXPECT_EQ(ran, job + "|hello||/env");
  EXPECT_EQ(wait_for("^RAN(1)"), ran);

  const auto record = split(env.value_of(R"(^QUECTRL("EOD",5,0))"), "|");
  ASSERT_EQ(record.size(), 7);
  EXPECT_EQ(record[0], job);
  EXPECT_EQ(record[1], "D");
  EXPECT_EQ(record[4], "0");
  EXPECT_EQ(record[5], record[3]);
  EXPECT_EQ(record[6], "");
  EXPECT_EQ(env.value_of(R"($data(^QUECTRL("EOD",5,3))_$get(^QUECTRL("EOD",6,1)))"), "0other");

  EXPECT_TRUE(env.has("QUEUE5.mje"));
  EXPECT_TRUE(eventually([&] { return matching_files(env.path("JOB.*")).empty(); }));
}

bool has_ended(const std::string& pid) {
  const auto status = read_file("/proc/" + pid + "/stat");
  return !status || after(*status, ") ").starts_with('Z');
}

TEST_F(BatchJobs, ASubmittedBatchRunsAndIsStoppedByTheOperator) {
  env.run(R"m(set ^QUEUE(6)="Long|D|||0",^QUEUE(6,1)="long^BATCHTEST")m");
  EXPECT_EQ(env.run(R"m(set GREETING="hi" write $$SBMTBCH^%HOSTOPS(6,0,"EOD"),!)m"), "0\n");
  const std::string job = wait_for(R"(^RAN("long"))");
  EXPECT_EQ(before(env.value_of(R"(^QUECTRL("EOD",6,0))"), "|"), job);
  EXPECT_FALSE(has_ended(job));
  EXPECT_THAT(matching_files(env.path("JOB.*")), IsEmpty());

  env.run("do BATSTOP^%HOSTOPS");
  EXPECT_TRUE(eventually([&] { return has_ended(job); }));
  EXPECT_EQ(env.value_of(R"($data(^RAN("done")))"), "0");
}

TEST_F(BatchJobs, OneJobSleepsUnderItsLockAndFindsResubCleared) {
  env.run(R"m(set ^QUEUE(5,3)="step^BATCHTEST(3)|||||||||.05")m");  // Three seconds.
  EXPECT_EQ(env.run(R"m(set JOBOFF=.05,%DIR="mine",RESUB=7
      do SUBMIT^%BATCHJB(5,3,"EOD","SUBMITJ^%BATCHJB(5,3,""EOD"",1)")
      write ER,!)m"),
            "0\n");
  const std::string job = before(wait_for(R"(^QUECTRL("EOD",5,3))"), "|");
  EXPECT_EQ(env.run(fmt::format("lock +ZSLEEP(5,3,{}):0 write $test,$data(^RAN),!", job)), "00\n");
  EXPECT_EQ(wait_for("^RAN(3)"), job + "||0|mine");
  EXPECT_EQ(env.run(fmt::format("lock +ZSLEEP(5,3,{}):0 write $test,!", job)), "1\n");
  const auto record = split(env.value_of(R"(^QUECTRL("EOD",5,3))"), "|");
  ASSERT_EQ(record.size(), 8);
  EXPECT_EQ(record[6], ".05");
  EXPECT_EQ(record[7], env.value_of(fmt::format("{}+3", record[3])));
}

// Each case gives the wait, then the record: whether piece 1 is the process, pieces 2 and 5, piece 6 and
// piece 8 less the seconds of the recording in piece 4, piece 7 and the number of pieces.
TEST_F(BatchJobs, TheControlRecordFollowsTheBatchOrTheEngine) {
  expect_values({{"$$ctrl^BATCHTEST(5,3,1,15)", "900 1|D|0|0|15|900|8"},
                 {"$$ctrl^BATCHTEST(7,0,1,0)", "90 1|W|1.5|90|0||7"},
                 {"$$ctrl^BATCHTEST(8,0,1,\"\")", "120000 1|M|2000|120000|||7"},
                 {R"($$ctrl^BATCHTEST(5,1,2,4)_" "_$get(^QUECTRL("EV",5,3)))", "240 1|D|||4|240|8 keep"},
                 {"$$ctrl^BATCHTEST(9,0,1,\"\")", "none "},
                 {R"($data(^QUECTRL("EV",9)))", "0"}},
                R"m(set ^QUEUE(7)="|W|||1.5",^QUEUE(8)="|M|||2000",^QUEUE(5,3)="|||||||||15",EVENT="EV")m");
}

TEST_F(BatchJobs, AnErrorEndsTheJobAndIsLogged) {
  EXPECT_EQ(env.run(R"m(do SUBMIT^%BATCHJB(9,0,"EOD","INIT^%BATCHJB(""/env"",9,0,""EOD"")") write ER,!)m"),
            "0\n");
  EXPECT_TRUE(eventually([&] {
    return env.has("spool/FAULTLOG.LOG") &&
           contains(env.read("spool/FAULTLOG.LOG"), "Batch 9 has no definition");
  }));
  EXPECT_EQ(env.value_of(R"($data(^QUETBL("EOD",9)))"), "0");
  EXPECT_THAT(env.error_of("do ^%BATCHJB"), HasSubstr("FALLINTOFLST"));
}

TEST_F(BatchJobs, AnEngineThatGivesNoOffsetIsToldApartFromAMissingBatch) {
  env.add_routine("BATCHENG", R"(quit
      @QUECTRLU(EVENT,BCHNUM,JOBNUM,offset,JOBOFF) quit
      @INIT(DIR,BCHNUM,JOBNUM,EVENT) set ^RAN("engine")=1 quit)");
  EXPECT_EQ(env.run(R"m(do SUBMIT^%BATCHJB(5,0,"EOD","INIT^%BATCHJB(""/env"",5,0,""EOD"",2)") write ER,!)m"),
            "0\n");
  EXPECT_TRUE(eventually([&] {
    return env.has("spool/FAULTLOG.LOG") &&
           contains(env.read("spool/FAULTLOG.LOG"), "The batch engine gave batch 5 no start offset");
  }));
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), Not(HasSubstr("no definition")));
  EXPECT_EQ(env.value_of(R"($data(^RAN("engine")))"), "0");
}

}  // namespace
}  // namespace hostlayer::test
