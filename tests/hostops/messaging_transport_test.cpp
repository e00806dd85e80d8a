// The message-transport binding, with the package's stand-in passing messages between real processes.
#include <signal.h>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Transport : public InEnvironment {
 protected:
  Transport() {
    env.add_routine("WORKER", R"m(quit
        @work(id,most) new msg,status,done
        write $$THCNNCT^%MSGAPI(id),"connected",!
        for  set status=$$THGETMSG^%MSGAPI(.msg) quit:status="TQ_NOMSGS1"  if status="" set status=$$THREPLY^%MSGAPI(msg_" by "_$job),done=$get(done)+1 quit:done=$get(most)
        write $$THCLOSE^%MSGAPI(),"closed",!
        quit)m");
  }
};

TEST_F(Transport, ASchedulerGetsEveryReplyFromItsWorkers) {
  constexpr int messages = 40, workers = 3;
  Process scheduler = env.start(fmt::format(R"m(write $$SCINIT^%MSGAPI(4,200,10,1,.id),id,!
      for  hang .05 if $$SCSTAT^%MSGAPI(.stat)="",stat("reg")={0} quit
      for i=1:1:{1} set status=$$SCSNDMSG^%MSGAPI("message "_i,.reply) do:reply'="" note(reply) write:status'="" status,!
      write $$SCSHTDWN^%MSGAPI()
      for  set status=$$SCGETMSG^%MSGAPI(.reply) quit:status'=""  do note(reply)
      write status,"|",$$SCCLOSE^%MSGAPI(),"|",replies,"|",$select($order(by(""))'=$order(by(""),-1):"shared",1:"one worker"),!
      for i=1:1:{1} write:'$data(got("message "_i)) "lost ",i,!
      quit
      @note(reply) set replies=$get(replies)+1,got($piece(reply," by "))="",by($piece(reply," by ",2))="" quit)m",
                                            workers, messages));
  const std::string id = trim(scheduler.expect("\n"), "\n");
  ASSERT_THAT(id, StartsWith("tmq"));
  std::vector<Process> pool;
  // None takes more than half, however soon it starts, so the work is shared.
  for (int i = 0; i < workers; ++i)
    pool.push_back(env.start(fmt::format("do work^WORKER(\"{}\",{})", id, messages / 2)));
  for (Process& worker : pool) EXPECT_EQ(worker.finish().out, "connected\nclosed\n");
  const Outcome outcome = scheduler.finish();
  EXPECT_THAT(outcome.out, EndsWith(fmt::format("TQ_GETDONE||{}|shared\n", messages)))
      << "Nothing lost: " << outcome.out;
  EXPECT_THAT(outcome.out, Not(HasSubstr("lost")));
}

TEST_F(Transport, AMessageWhoseWorkerDiedGoesToAnother) {
  Process scheduler = env.start(R"m(write $$SCINIT^%MSGAPI(1,100,30,1,.id),id,!
      write $$SCSNDMSG^%MSGAPI("the job",.reply),$$SCSHTDWN^%MSGAPI(),$$SCGETMSG^%MSGAPI(.reply),reply,!)m");
  const std::string id = trim(scheduler.expect("\n"), "\n");
  Process dying =
      env.start(fmt::format(R"m(write $$THCNNCT^%MSGAPI("{}"),$$THGETMSG^%MSGAPI(.m),m,! hang 60)m", id));
  dying.expect("the job\n");
  dying.signal(SIGKILL);
  dying.finish();
  Process worker = env.start("do work^WORKER(\"" + id + "\")");
  EXPECT_EQ(worker.finish().out, "connected\nclosed\n");
  EXPECT_EQ(scheduler.finish().out, fmt::format("{}\nthe job by {}\n", id, worker.pid()));
}

TEST_F(Transport, EachEntryNamesThePackagesConditions) {
  expect_values({
      {"$$SCSNDMSG^%MSGAPI(\"x\",.r)_\"|\"_RM", "TQ_NOSCHINIT|Scheduler initialization not run"},
      {"$$SCCLOSE^%MSGAPI()_\"|\"_$$SCSHTDWN^%MSGAPI()", "|TQ_NOSCHINIT"},
      {"$$THGETMSG^%MSGAPI(.m)_\"|\"_RM", "TQ_NOCONNECT|Thread connect has not been done"},
      {"$$THREPLY^%MSGAPI(\"x\")_$$THCLOSE^%MSGAPI()", "TQ_NOCONNECTTQ_NOCONNECT"},
      {"$$THCNNCT^%MSGAPI(\"nosuch\")_\"|\"_RM", "TQ_OSERR|(2) " + env.value_of("$zmessage(2)")},
      {"$$SCINIT^%MSGAPI(1,10,1,0,.id,1)_$select(id=(\"tmq\"_$job):\"|own id\",1:id)", "|own id"},
      {"$$SCINIT^%MSGAPI(1,10,1,0,.again)_\"|\"_RM", "TQ_ISINIT|Scheduler initialization already run"},
      {"$$SCGETMSG^%MSGAPI(.r)_\"|\"_RM", "TQ_NOSHUTDWN|Shutdown mode is not active"},
      {"$$SCSNDMSG^%MSGAPI(\"first\",.r)_\"|\"_r", "|"},
      {"$$SCSNDMSG^%MSGAPI(\"second\",.r)_\"|\"_RM", "TQ_TIMEOUT|Timeout"},
      {"$$SCSNDMSG^%MSGAPI($justify(1,11),.r)_\"|\"_$piece(RM,\",\")", "TQ_OSERR|(90) %SYSTEM-E-ENO90"},
      {"$$THCNNCT^%MSGAPI(id)_$$THCNNCT^%MSGAPI(id)", "TQ_ISCONNECT"},
      {"$$THREPLY^%MSGAPI(\"x\")_\"|\"_RM", "TQ_NOMSG|Did not retrieve message"},
      {"$$THGETMSG^%MSGAPI(.m)_\"|\"_m_\"|\"_$$THGETMSG^%MSGAPI(.m)", "|first|TQ_NOREPLY"},
      {"$$SCSTAT^%MSGAPI(.s)_s(0)_s(1)_s(2)_s(3)_s(\"reg\")", "10101"},
      {"$$SCBUFDAT^%MSGAPI(1,.b)_b(\"bufno\")_b(\"msgstat\")_(b(\"thrpid\")=$job)_b(\"data\")", "121first"},
      {"$$THGETMSG^%MSGAPI(.m)_$length(m)", "TQ_NOREPLY32767"},
      {"$$THREPLY^%MSGAPI(\"done\")_$$THGETMSG^%MSGAPI(.m)_\"|\"_RM",
       "TQ_NOMSGS0|No messages, not in shutdown status"},
      {"$$SCSHTDWN^%MSGAPI()_$$SCSNDMSG^%MSGAPI(\"x\",.r)_\"|\"_RM", "TQ_SHUTDOWN|Shutdown mode is active"},
      {"$$THGETMSG^%MSGAPI(.m)", "TQ_NOMSGS1"},
      {"$$SCGETMSG^%MSGAPI(.r)_\"|\"_r_\"|\"_$$SCGETMSG^%MSGAPI(.r)", "|done|TQ_GETDONE"},
      {"$$SCCLOSE^%MSGAPI()_$$THCLOSE^%MSGAPI()_$$SCSTAT^%MSGAPI(.s)_$data(s)", "TQ_NOSCHINIT0"},
  });
}

// A message and a reply as long as the buffers that carry them arrive whole, and a scheduler whose
// messages could be longer does not start.
TEST_F(Transport, AMessageArrivesWholeOrTheSchedulerDoesNotStart) {
  expect_values(
      {
          {"$$SCINIT^%MSGAPI(1,32768,1,0,.id,1)_\"|\"_$piece($get(RM),\",\")",
           "TQ_OSERR|(90) %SYSTEM-E-ENO90"},
          {"$$SCINIT^%MSGAPI(1,40000,1,0,.id,1)_\"|\"_$$SCSNDMSG^%MSGAPI(long,.r)", "TQ_OSERR|TQ_NOSCHINIT"},
          {"$$SCINIT^%MSGAPI(1,32767,1,0,.id,1)_$$SCSNDMSG^%MSGAPI(long,.r)_$$THCNNCT^%MSGAPI(id)", ""},
          {"$$THGETMSG^%MSGAPI(.m)_\"|\"_(m=long)_$$THREPLY^%MSGAPI($translate(m,\"a\",\"r\"))", "|1"},
          {"$$SCSHTDWN^%MSGAPI()_$$SCGETMSG^%MSGAPI(.r)_\"|\"_(r=$translate(long,\"a\",\"r\"))", "|1"},
      },
      "set long=$translate($justify(\"\",32767),\" \",\"a\")");
}

TEST_F(Transport, ASuccessfulCallLeavesRMAndTheTopOnlyQuits) {
  EXPECT_EQ(
      env.run(
          R"m(set RM="before" do ^%MSGAPI write $$SCINIT^%MSGAPI(1,10,0,0,.id),RM,! if $$SCCLOSE^%MSGAPI())m"),
      "before\n");
}

}  // namespace
}  // namespace hostlayer::test
