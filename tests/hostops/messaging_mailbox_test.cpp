// Mailboxes between real processes, and the request and reply transport on them.
#include <signal.h>

#include "hostops/messaging/mailbox.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Mailboxes : public InEnvironment {
 protected:
  Mailboxes() {
    directory_id = trim(env.value_of("$$DIRID^BOXTOOLS()"));
    env.write("mrtns/MBXCLIENT.m", env.read(source_directory() + "/tests/hostops/MBXCLIENT.m"));
    env.add_routine("SERVER", R"m(quit
        @serve(QT) if '$$OPENQT^%POSTMSG(QT) write "cannot open",! quit
        write "ready",!
        for  do READ^%POSTMSG() quit:IM="*STOP"  do reply
        write "stopped",!
        quit
        @reply set OM="echo:"_IM,^SERVED($increment(^SERVED))=ER_"|"_IM_"|"_$get(IIO)_"|"_$get(OIO)
        if ER do CLOSE^%POSTMSG quit
        do WRITE^%POSTMSG
        set ^SERVED(^SERVED)=^SERVED(^SERVED)_"|"_ER
        quit)m");
  }
  ~Mailboxes() override {
    for (const std::string& name :
         {common(), "MBX$IN_" + directory_id + "_T1_P2", "MBX$OUT_" + directory_id + "_T1_P2"})
      Mailbox::remove(name);
    for (const std::string& name : names) Mailbox::remove(name);
  }

  std::string common() const { return "MBX$XX_COMMON_" + directory_id; }
  // A name of this test's own, removed at its end.
  std::string name(const std::string& stem) { return names.emplace_back(stem + "_" + directory_id); }

  Process start_server() {
    Process server = env.start("do serve^SERVER(\"XX\")");
    server.expect("ready\n");
    return server;
  }

  std::string directory_id;
  std::vector<std::string> names;
};

TEST_F(Mailboxes, RecordsKeepTheirBoundsAndTheirBytes) {
  const std::string box = name("BOX");
  EXPECT_EQ(env.run(fmt::format(R"m(set io="{}" write $$OPEN^%POSTBOX(io,"RECORD=64"),!
    for record="one","",$char(0,10,13,255)_"two" do WRITE^%POSTBOX(io,record)
    for i=1:1:4 set record=$$READ^%POSTBOX(io,"ASYNC") write $length(record),":",$translate(record,$char(0,10,13,255),"0nr~"),!
    write $$CLOSE^%POSTBOX(io),!)m",
                                box)),
            box + "\n3:one\n0:\n7:0nr~two\n0:\n1\n");
}

TEST_F(Mailboxes, RecordsOfManyWritersNeverMix) {
  constexpr int writers = 4, each = 200;
  const std::string box = name("SHARED");
  // Record n: n, a blank, and n's first digit up to 2000 bytes.
  env.add_routine("RECORD", R"m(quit
      @of(n) quit n_" "_$translate($justify("",1999-$length(n))," ",$extract(n)))m");
  Process reader = env.start(fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{0}",2048) write "open",!
      for i=1:1:{1} set r=$$READ^%POSTBOX("{0}","SYNC"),n=$piece(r," ") set:r'=$$of^RECORD(n) bad=$get(bad)+1
      write "bad:",$get(bad,0),!)m",
                                         box, writers * each));
  reader.expect("open\n");
  std::vector<Process> running;
  for (int writer = 1; writer <= writers; ++writer)
    running.push_back(env.start(fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{0}",2048)
        for i=1:1:{1} do WRITE^%POSTBOX("{0}",$$of^RECORD({2}_i)))m",
                                            box, each, writer)));
  for (Process& writer : running) writer.finish();
  EXPECT_EQ(reader.finish().out, "open\nbad:0\n");
}

TEST_F(Mailboxes, MissingArgumentsAreReported) {
  expect_values({{"$$OPEN^%POSTBOX()", "0|NAME parameter missing"},
                 {"$$CLOSE^%POSTBOX()", "0|IO parameter missing"},
                 {"$$READ^%POSTBOX(,\"SYNC\")", ""},
                 {"$$write()", "1|Missing parameter 'IO'"},
                 {"$$write(\"X\")", "1|Missing parameter 'MSG'"}},
                "goto run\n@write(io,msg) new ER,RM do WRITE^%POSTBOX(.io,.msg) quit ER_\"|\"_RM\n@run");
}

TEST_F(Mailboxes, ARecordLongerThanTheBlockIsRefusedWhole) {
  const std::string box = name("SMALL");
  EXPECT_THAT(
      env.error_of(fmt::format(
          R"m(set ok=$$OPEN^%POSTBOX("{}","TMPMBX/RECORD=16") do WRITE^%POSTBOX("{}",$justify(1,17)))m", box,
          box)),
      HasSubstr("A record of 17 bytes is longer than the block size 16 of the mailbox " + box));
  EXPECT_EQ(env.value_of(
                fmt::format(R"m($$OPEN^%POSTBOX("{0}",16)_$length($$READ^%POSTBOX("{0}","ASYNC")))m", box)),
            box + "0");
}

// In an IPC namespace of its own a test may raise the system's limit on the block size, as a site may.
TEST_F(Mailboxes, TheSystemDecidesHowLargeABlockMayBe) {
  if (env.shell("unshare --ipc true").status != 0) GTEST_SKIP() << "No IPC namespace can be made here";
  env.add_routine("LARGE", R"m(quit
      @open(box) write $$OPEN^%POSTBOX("SMALL",100),!
      zsystem "echo 65536 >/proc/sys/fs/mqueue/msgsize_max"
      write $$OPEN^%POSTBOX(box,"RECORD=9000"),! do WRITE^%POSTBOX(box,$justify(1,9000))
      write $length($$READ^%POSTBOX(box,"ASYNC")),!,$$OPEN^%POSTBOX("HUGE","RECORD=16777217"),!
      quit)m");
  const Outcome run = env.shell(
      fmt::format("unshare --ipc {} -run PROCBOOT 'open^LARGE(\"LARGE\")'", env.path("krx_dist/mumps")));
  EXPECT_EQ(run.out, "SMALL\nLARGE\n9000\n0|Unable to open HUGE\n") << run.err;
}

TEST_F(Mailboxes, ANameIsOnlyEverAMailboxName) {
  env.write("victim", "keep");
  for (const char* bad : {"../victim", "victim/x", "/tmp/x", ".", ""})
    EXPECT_EQ(env.value_of(fmt::format(R"m($$OPEN^%POSTBOX("{}"))m", bad)),
              std::string("0|Unable to open ") + bad);
  EXPECT_EQ(env.value_of(R"m($$OPEN^%POSTBOX("victim")_$$CLOSE^%POSTBOX("victim"))m"), "victim1");
  EXPECT_EQ(env.read("victim"), "keep");
  EXPECT_THAT(env.shell("ls").out, Not(HasSubstr("NL:")));
}

TEST_F(Mailboxes, APermanentMailboxOutlivesItsWriterAndATemporaryOneDoesNot) {
  const std::string kept = name("KEPT"), gone = name("GONE");
  env.run(fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{0}","PRMMBX") do WRITE^%POSTBOX("{0}","stays")
                          set ok=$$OPEN^%POSTBOX("{1}","TMPMBX/RECORD=100") do WRITE^%POSTBOX("{1}","goes"))m",
                      kept, gone));
  EXPECT_EQ(env.value_of(fmt::format(R"m($$OPEN^%POSTBOX("{0}")_$$READ^%POSTBOX("{0}","ASYNC"))m", kept)),
            kept + "stays");
  EXPECT_EQ(env.value_of(fmt::format(R"m($$OPEN^%POSTBOX("{0}")_$$READ^%POSTBOX("{0}","ASYNC"))m", gone)),
            gone);
}

TEST_F(Mailboxes, ABlockedReaderSleepsAndYieldsToCtrlCAndToMupipStop) {
  const std::string box = name("WAIT");
  Process reader = env.start(
      fmt::format(R"m(write $$OPEN^%POSTBOX("{0}"),! write $$READ^%POSTBOX("{0}","SYNC"),!)m", box));
  reader.expect(box + "\n");
  const auto cpu_ticks = [&] {
    const auto fields = split_words(after(env.read("/proc/" + std::to_string(reader.pid()) + "/stat"), ") "));
    return std::stol(fields[11]) + std::stol(fields[12]);
  };
  const long before = cpu_ticks();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LE(cpu_ticks() - before, 5);
  EXPECT_EQ(Process(env.launch({"mupip", "stop", std::to_string(reader.pid())})).finish().status, 0);
  EXPECT_NE(reader.finish().status, 0);

  // Both a reader and a server that waits for a request.
  for (const std::string& wait :
       {fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{0}") write $$READ^%POSTBOX("{0}","SYNC"))m", box),
        std::string(R"m(if $$OPENQT^%POSTMSG("XX") do READ^%POSTMSG())m")}) {
    Process session = env.start_on_terminal(R"m(use $principal:ctrap=$char(3)
        set $ztrap="write !,$select($ecode="",Z150372498,"":""interrupted"",1:$zstatus),! halt"
        write "waiting",!
        )m" + wait + "\nwrite \"returned\",!");
    session.expect("waiting");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    session.send("\x03");
    EXPECT_THAT(session.expect("interrupted"), Not(HasSubstr("returned")));
  }
}

TEST_F(Mailboxes, AServerAnswersEachClientAndGoesOnAfterNonsense) {
  Process server = start_server();
  EXPECT_EQ(env.value_of(fmt::format(R"m($$ask^MBXCLIENT("{}","hello"))m", common())), "echo:hello");
  // A client that made these mailboxes and died before its requests were answered; the server makes none.
  const std::vector<std::string> made{name("ALONE"), name("OWN"),    name("HALF"),
                                      name("SAME"),  name("LEFTIN"), name("LEFTOUT")};
  const std::vector<std::string> requests{"garbage",
                                          "../../victim|x",
                                          made[0],
                                          made[1] + "|" + common(),
                                          made[2] + "|" + name("GONE"),
                                          made[3] + "|" + made[3],
                                          made[4] + "|" + made[5]};
  std::string nonsense = fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{}"))m", common());
  for (const std::string& mailbox : made) nonsense += fmt::format(R"m(,ok=$$OPEN^%POSTBOX("{}"))m", mailbox);
  for (const std::string& request : requests)
    nonsense += fmt::format(R"m( do WRITE^%POSTBOX("{}","{}"))m", common(), request);
  env.run(nonsense);
  EXPECT_EQ(env.value_of(fmt::format(R"m($$ask^MBXCLIENT("{}","still there"))m", common())),
            "echo:still there");
  EXPECT_EQ(env.run(fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{}") do WRITE^%POSTBOX("{}","*STOP"))m", common(),
                                common())),
            "");
  server.expect("stopped\n");
  const auto served = split_lines(env.run("for i=1:1:^SERVED write ^SERVED(i),!"));
  ASSERT_EQ(served.size(), 9u);
  EXPECT_THAT(served[0], StartsWith("0|hello|RQ"));
  EXPECT_EQ(served[1], "1||garbage|") << "no such request mailbox";
  EXPECT_EQ(served[2], "1||../../victim|x") << "no mailbox name";
  EXPECT_EQ(served[3], "2||" + made[0] + "|") << "no reply mailbox";
  EXPECT_EQ(served[4], "2||" + requests[3]) << "not the server's own mailbox";
  EXPECT_EQ(served[5], "2||" + requests[4]) << "no such reply mailbox";
  EXPECT_EQ(served[6], "2||" + requests[5]) << "the request mailbox, gone once it is read";
  EXPECT_EQ(served[7], "0||" + requests[6] + "|0") << "a client that died";
  EXPECT_THAT(served[8], StartsWith("0|still there|RQ"));
}

// The server removes the reply mailbox as soon as it has written to it.
TEST_F(Mailboxes, AReplyReachesTheClientAfterTheServerHasDeletedItsMailbox) {
  Process server = start_server();
  EXPECT_EQ(
      env.run(fmt::format(
          R"m(set CIO="{0}",IIO="{1}",OIO="{2}",ok=$$OPEN^%POSTBOX(IIO)_$$OPEN^%POSTBOX(OIO)_$$OPEN^%POSTBOX(CIO)
      do WRITE^%POSTBOX(IIO,"late"),WRITE^%POSTBOX(CIO,IIO_"|"_OIO)
      for  quit:$get(^SERVED(1))["|0"  hang .05
      write $$READ^%POSTBOX(OIO,"ASYNC"),!)m",
          common(), name("LATEIN"), name("LATEOUT"))),
      "echo:late\n");
}

// A server that has nothing to say to an empty message leaves its reply mailbox open; the next request
// of the same names has mailboxes that are new.
TEST_F(Mailboxes, AReplyGoesToTheMailboxThatTheRequestNames) {
  env.add_routine("QUIET", R"m(quit
      @serve(QT) if '$$OPENQT^%POSTMSG(QT) write "cannot open",! quit
      write "ready",!
      for  do READ^%POSTMSG() quit:IM="*STOP"  set ^SEEN($increment(^SEEN))=IM if IM'="" set OM="echo:"_IM do WRITE^%POSTMSG
      quit)m");
  Process server = env.start("do serve^QUIET(\"XX\")");
  server.expect("ready\n");
  EXPECT_EQ(env.run(fmt::format(R"m(set CIO="{0}",IIO="{1}",OIO="{2}"
      for message="","hello" do ask(message) write "[",reply,"]",ER,!
      set ok=$$OPEN^%POSTBOX(CIO) do WRITE^%POSTBOX(CIO,"*STOP")
      quit
      @ask(message) new i
      set ER=0,ok=$$OPEN^%POSTBOX(IIO,2561)_$$OPEN^%POSTBOX(OIO,2561)_$$OPEN^%POSTBOX(CIO)
      do WRITE^%POSTBOX(IIO,message),WRITE^%POSTBOX(CIO,IIO_"|"_OIO)
      for  quit:$get(^SEEN)=$select(message="":1,1:2)  hang .05
      for i=1:1:40 set reply=$$READ^%POSTBOX(OIO,"ASYNC") quit:reply'=""  hang .05
      set ok=$$CLOSE^%POSTBOX(IIO)_$$CLOSE^%POSTBOX(OIO)
      quit)m",
                                common(), name("AGAININ"), name("AGAINOUT"))),
            "[]0\n[echo:hello]0\n");
  server.finish();
}

TEST_F(Mailboxes, QueueTypesHaveTheirNamesAndASessionItsOwnPair) {
  expect_values({{R"m($$OPENQT^%POSTMSG("XX")_CIO)m", "1" + common()},
                 {R"m($$OPENQT^%POSTMSG("VT",512,"T1")_$$OPENQT^%POSTMSG("VT",512,"","P2"))m", "00"},
                 {R"m($$OPENQT^%POSTMSG("VT",512,"T1","P2")_IIO_"|"_OIO)m",
                  fmt::format("1MBX$IN_{0}_T1_P2|MBX$OUT_{0}_T1_P2", directory_id)}});
  EXPECT_EQ(env.run(R"m(if $$OPENQT^%POSTMSG("VT",512,"T1","P2")
                        set OM="to the session",ok=$$OPEN^%POSTBOX(IIO) do WRITE^%POSTBOX(IIO,"from the terminal")
                        do READVT^%POSTMSG set in=$io use $principal write IM,"|",in,!
                        do WRITVT^%POSTMSG set in=$io use $principal write $$READ^%POSTBOX(OIO,"ASYNC"),"|",in,!
                        do WRITE^%POSTBOX(IIO,"left"),WRITE^%POSTBOX(OIO,"left"),CLOSVT^%POSTMSG(IIO,OIO)
                        set ok=$$OPEN^%POSTBOX(IIO)_$$OPEN^%POSTBOX(OIO)
                        write $$READ^%POSTBOX(IIO,"ASYNC"),"|",$$READ^%POSTBOX(OIO,"ASYNC"),!)m"),
            "from the terminal|/dev/null\nto the session|/dev/null\n|\n");
  EXPECT_FALSE(env.has("NL:"));
  env.add_routine("BOXTOOLS", "quit\n@DIRID() quit \"\"");
  EXPECT_EQ(env.value_of(R"m($$OPENQT^%POSTMSG("XX"))m"), "0");
}

}  // namespace
}  // namespace hostlayer::test
