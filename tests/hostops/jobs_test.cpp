#include <sys/stat.h>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

// The routine that the jobs run. `report` writes what the job was given to the file "got<ID>" and then
// records the job's process id in ^DONE(ID), which the tests wait for.
constexpr const char* job_routine = R"(quit
    @report(argument) new io,file
    set io=$io,file="got"_$get(ID,0) open file:(newversion:recordsize=1048576) use file
    write $get(argument),! zwrite:$data(A) A zwrite:$data(B) B
    write "ER=",$get(ER,"none")," ET=",$get(ET,"none")," ZP=",$data(%zparams)," DIR=",$get(%DIR,"none"),!
    close file use io
    set ^DONE($get(ID,0))=$job
    quit
    @fail set ^DONE($get(ID,0))=$job write 1/0
    @loud write "to the output",! use 0:noecho set ^DONE($get(ID,0))=$job quit
    @copies set ^DONE(0)=X_Y_C(1)_D(1)_$data(D(2)) quit
    @connected set ^DONE(0)=$get(index)_"|"_$get(RM)_"|"_$get(INIPATH,"none"))";

class Jobs : public InEnvironment {
 protected:
  void SetUp() override { env.add_routine("JOBTEST", job_routine); }

  std::string wait_for_job(const std::string& id = "0") {
    const std::string done = "$get(^DONE(" + id + "))";
    if (!eventually([&] { return !env.value_of(done).empty(); })) throw std::runtime_error("No job ran");
    return env.value_of(done);
  }

  // The files that a start leaves in the directory.
  std::vector<std::string> work_files() {
    std::vector<std::string> left;
    for (const std::string& name : list_directory(env.home()))
      if (name.starts_with("JOB.") || name.starts_with("BGSTARTERR")) left.push_back(name);
    return left;
  }
};

// B(4) to B(7) make lines longer than a record of the file, cut inside a $C(), inside a string and just
// behind a whole string, and a line that fills a record exactly.
TEST_F(Jobs, AJobTakesOverEveryVariableExactly) {
  const std::string code = R"m(set A="" for i=0:1:255 set A=A_$char(i)
      set B("a""b",1,-1.5,"x=y","")="=""q""",B(2)=$justify(1,40000),B(3)="",B($char(10,200))=.5
      set B(4)=$translate($justify("",1048576)," ",$char(7)),B(5)=$justify("z",1048576)
      set B(6)=$justify("",1048569)_$char(1),B(7)=$justify("",1048569),B(8)=-12
      set ER=5,ET="flag",ID=1
      open "sent":(newversion:recordsize=1048576) use "sent" write "a""b",! zwrite A,B close "sent"
      write $$^%BGSTART("report^JOBTEST(""a""""b"")","/PRO=X"),!)m";
  EXPECT_EQ(env.run(code), "1\n");
  EXPECT_NE(wait_for_job("1"), "");
  EXPECT_EQ(env.read("got1"), env.read("sent") + "ER=0 ET=none ZP=0 DIR=" + env.home() + "\n");
  EXPECT_THAT(work_files(), IsEmpty());
}

TEST_F(Jobs, AliasesAndTheVariablesThatANewKeptArriveAsCopies) {
  EXPECT_EQ(env.run(R"(set X=1,C(1)="c" set *D=C new (X,C,D) set Y=2 write $$^%BGSTART("copies^JOBTEST"),!)"),
            "1\n");
  EXPECT_EQ(wait_for_job(), "12cc0");
}

TEST_F(Jobs, WithoutVariablesTheJobStartsBareAndErStays) {
  EXPECT_EQ(env.run(R"(set A=1,ER=5,%DIR="mine"
                       write $$^%BGSTART("report^JOBTEST",,1),ER,!)"),
            "15\n");
  wait_for_job();
  EXPECT_EQ(env.read("got0"), "\nER=none ET=none ZP=0 DIR=" + env.home() + "\n");
  EXPECT_THAT(work_files(), IsEmpty());
}

TEST_F(Jobs, NamesTheJobsFilesAfterItsReferenceOrItsParameters) {
  const std::string parent = env.run(R"(write $job,"|",$$^%BGSTART("loud^JOBTEST"),!)");
  const std::string pid = before(parent, "|");
  EXPECT_EQ(after(parent, "|"), "1\n");
  wait_for_job();
  const auto files = matching_files(env.path("JOBTEST_" + pid + "_*_*.mje"));
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(read_file(files[0]), "");

  // A value runs up to the qualifier after it, or a "/" at the end, so that it may be a path.
  env.write("logs/kept", "");
  for (const auto& [parameters, errors, output] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"/PRO=X/ERROR=A.mje/OUTPUT=B.log", "A.mje", "B.log"},
           {"OUTPUT=" + env.path("logs/b.log") + "/ERROR=" + env.path("logs/a.mje"), "logs/a.mje",
            "logs/b.log"},
           {"/ERROR=" + env.path("logs/c.mje") + "/PRO=X/OUTPUT=logs/d.log/", "logs/c.mje", "logs/d.log"},
       }) {
    env.run(R"(kill ^DONE write $$^%BGSTART("loud^JOBTEST",")" + parameters + R"("))");
    wait_for_job();
    EXPECT_TRUE(eventually([&] { return env.has(output) && env.read(output) == "to the output\n"; }))
        << parameters;
    EXPECT_TRUE(env.has(errors)) << parameters;
  }

  // What the parameters name stays a file name.
  env.run(R"(kill ^DONE write $$^%BGSTART("loud^JOBTEST","/ERROR=q"":OUTPUT=""pwned"))");
  wait_for_job();
  EXPECT_TRUE(env.has(R"(q":OUTPUT="pwned)"));
  EXPECT_FALSE(env.has("pwned"));
}

TEST_F(Jobs, AnErrorInTheJobLeavesADumpForItsOwnerOnly) {
  env.run(R"(set A="secret" write $$^%BGSTART("fail^JOBTEST"))");
  const std::string dump = "BGSTARTERR" + wait_for_job() + ".ERR";
  ASSERT_TRUE(eventually([&] { return env.has(dump) && contains(env.read(dump), "A=\"secret\""); }));
  EXPECT_THAT(split_lines(env.read(dump)),
              testing::IsSupersetOf(std::vector<std::string>{"Error encountered during ^%BGSTART -",
                                                             "fail^JOBTEST", "ZSHOW - ", "ZWRITE - ",
                                                             "$ZGBLDIR = " + env.path("gbls/mumps.gld")}));
  EXPECT_THAT(env.read(dump), HasSubstr("DIVZERO"));
  struct stat status {};
  ASSERT_EQ(::stat(env.path(dump).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600);
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("DIVZERO"));
}

TEST_F(Jobs, RefusesWhatItCannotStart) {
  // No routine in the reference: nothing is made, after the usual second.
  EXPECT_EQ(env.run(R"(set t=$zut write $$^%BGSTART("report"),$$^%BGSTART(),$zut-t>=2000000,!)"), "001\n");
  // Variables that cannot be handed over, kept only in an alias container: the job halts before the entry.
  EXPECT_EQ(env.run(R"(set B(1)=2 set *A(1)=B kill *B write $$^%BGSTART("report^JOBTEST"),!)"), "0\n");
  EXPECT_TRUE(eventually([&] { return !matching_files(env.path("BGSTARTERR*.ERR")).empty(); }));
  EXPECT_THAT(env.read(after(matching_files(env.path("BGSTARTERR*.ERR"))[0], env.home() + "/")),
              HasSubstr("Line 1 of the hand-over file is no variable"));
  // A file name that no JOB parameter can hold.
  EXPECT_EQ(env.run(R"(write $$^%BGSTART("report^JOBTEST","/ERROR=a"_$char(10)_"b"),!)"), "0\n");
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("holds a control character"));
  // No place for the startup file.
  EXPECT_EQ(env.run(R"(set $zdirectory="/proc" write $$^%BGSTART("report^JOBTEST"),!)"), "0\n");
  EXPECT_THAT(env.read("spool/FAULTLOG.LOG"), HasSubstr("Cannot write the startup file"));
  // No home for the hand-over file.
  env.set("HOME", env.path("nowhere"));
  EXPECT_EQ(env.run(R"(set ER=5 write $$^%BGSTART("report^JOBTEST"),ER,!)"), "01\n");
  EXPECT_EQ(env.value_of("$data(^DONE)"), "0");
  EXPECT_THAT(work_files(), ElementsAre(testing::StartsWith("BGSTARTERR")));
}

TEST_F(Jobs, AJobConnectsToTheDatabaseOrHalts) {
  env.set("KAVU_DB", "ORACLE");
  env.set("KAVU_DB_INI", env.path("bank.ini"));
  env.write("bank.ini", "USER=teller\nDSN=ledger\n");
  EXPECT_EQ(env.run(R"(set RM="mine" write $$^%BGSTART("connected^JOBTEST"),!)"), "1\n");
  EXPECT_EQ(wait_for_job(), "ledger|mine|none");

  env.write("bank.ini", "USER=teller\n");
  const std::string pid = env.run(R"(kill ^DONE write $$^%BGSTART("connected^JOBTEST"),!)");
  EXPECT_EQ(pid, "1\n");
  EXPECT_TRUE(eventually([&] { return !matching_files(env.path("BGSTARTERR*.ERR")).empty(); }));
  const std::string dump = matching_files(env.path("BGSTARTERR*.ERR"))[0];
  EXPECT_TRUE(eventually([&] { return contains(*read_file(dump), "ZWRITE - "); }));
  EXPECT_THAT(*read_file(dump),
              HasSubstr("Error connecting to Oracle No data source in " + env.path("bank.ini")));
  EXPECT_EQ(env.value_of("$data(^DONE)"), "0");
}

TEST_F(Jobs, ASlowJobIsAwaitedUntilItHasTakenOver) {
  env.write("slow-krxenv", "sleep 3\n");
  ASSERT_EQ(env.shell("chmod +x slow-krxenv").status, 0);
  env.set("KAVU_KRXENV", env.path("slow-krxenv"));
  EXPECT_EQ(env.run(R"(set A=1 write $$^%BGSTART("report^JOBTEST"),$zsearch($$HOME^%ENVPATH("JOB.*")),!)"),
            "1\n");
  wait_for_job();
}

TEST_F(Jobs, AHandshakeLockHeldElsewhereStopsTheStart) {
  Process parent = env.start(R"(hang 2 write $$^%BGSTART("report^JOBTEST"),!)");
  Process holder = env.start(fmt::format("lock +JOBB({}) write \"held\",! hang 60", parent.pid()));
  holder.expect("held");
  EXPECT_EQ(parent.finish().out, "0\n");
  EXPECT_THAT(work_files(), IsEmpty());
  EXPECT_EQ(env.value_of("$data(^DONE)"), "0");
}

TEST_F(Jobs, AJobThatNeverStartsIsReportedAndCannotStartLater) {
  env.write("broken-krxenv", "exit 3\n");
  ASSERT_EQ(env.shell("chmod +x broken-krxenv").status, 0);
  env.set("KAVU_KRXENV", env.path("broken-krxenv"));
  EXPECT_EQ(env.run(R"(set t=$zut write $$^%BGSTART("report^JOBTEST"),$zut-t<40000000,!)"), "01\n");
  EXPECT_THAT(work_files(), IsEmpty());
  EXPECT_EQ(env.value_of("$data(^DONE)"), "0");
}

TEST_F(Jobs, AStartupFileThatIsTakenMakesWayForAnother) {
  Process parent = env.start(R"(hang 2 write $$^%BGSTART("report^JOBTEST"),!)");
  const int64_t now = std::stoll(env.value_of(R"($piece($horolog,",",2))"));
  const std::string stem = fmt::format("JOB.{}", std::to_string(parent.pid()).substr(0, 5));
  for (int64_t second = now; second < now + 10; ++second)
    env.write(fmt::format("{}{}", stem, second), "taken");
  EXPECT_EQ(parent.finish().out, "1\n");
  wait_for_job();
  ASSERT_EQ(work_files().size(), 10);
  for (const std::string& left : work_files()) EXPECT_EQ(env.read(left), "taken");
}

TEST_F(Jobs, TwentyParentsStartTheirJobsInTheSameSecond) {
  std::vector<Process> parents;
  for (int id = 1; id <= 20; ++id)
    parents.push_back(env.start(fmt::format(R"(set ID={0},A="from {0}"
        hang 2-($zut#1000000/1000000)
        write $$^%BGSTART("report^JOBTEST"),!)",
                                            id)));
  for (Process& parent : parents) {
    const Outcome outcome = parent.finish();
    EXPECT_EQ(outcome.out, "1\n") << outcome.err;
  }
  for (int id = 1; id <= 20; ++id) EXPECT_NE(wait_for_job(std::to_string(id)), "");
  EXPECT_THAT(work_files(), IsEmpty());
}

}  // namespace
}  // namespace hostlayer::test
