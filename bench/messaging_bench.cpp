#include <vector>

#include "base/text.h"
#include "bench/bench.h"
#include "tests/support/process.h"

namespace hostlayer::bench {
namespace {

constexpr const char* server_routine = R"m(quit
    @serve if '$$OPENQT^%POSTMSG("XX") write "cannot open",! quit
    write "ready",!
    for  do READ^%POSTMSG() quit:IM="*STOP"  set OM="echo:"_IM do:'ER WRITE^%POSTMSG do:ER CLOSE^%POSTMSG
    set ok=$$CLOSE^%POSTBOX(CIO)
    quit)m";

// Round trips through the mailboxes of one server, against a bare pipe's to `cat` and back.
BENCHMARK(messaging_mailboxes) {
  constexpr int requests = 1000, clients = 8;
  Environment env;
  env.write("mrtns/MBXCLIENT.m", env.read(test::source_directory() + "/tests/hostops/MBXCLIENT.m"));
  env.add_routine("SERVER", server_routine);
  const std::string common = "MBX$XX_COMMON_" + trim(env.value_of("$$DIRID^BOXTOOLS()"));
  test::Process server = env.start("do serve^SERVER");
  server.expect("ready\n");

  const double pipe = seconds_of(
      env, {.set_up = R"m(open "p":(command="cat":stream:nowrap)::"PIPE")m",
            .timed = fmt::format(R"m(use "p" for i=1:1:{} write "message ",i,! read x)m", requests)});
  const double one = seconds_of(
      env, {.timed = fmt::format(R"m(if $$many^MBXCLIENT("{}",{}) write "WRONG")m", common, requests)});
  report("mailbox round trip / bare pipe round trip, one client", one / pipe);

  const double all = seconds_of(
      [&] {
        std::vector<test::Process> running;
        for (int i = 0; i < clients; ++i)
          running.push_back(
              env.start(fmt::format(R"m(write "wrong:",$$many^MBXCLIENT("{}",{}),!)m", common, requests)));
        for (test::Process& client : running)
          if (const std::string out = client.finish().out; out != "wrong:0\n")
            throw std::runtime_error("A client lost or mixed its replies: " + out);
      },
      1);
  report(fmt::format("{} clients at once, time per request / bare pipe round trip", clients),
         all / (clients * requests) / (pipe / requests));
  env.run(fmt::format(R"m(set ok=$$OPEN^%POSTBOX("{0}") do WRITE^%POSTBOX("{0}","*STOP"))m", common));
  server.finish();
}

// Processes that queue deferred work and post events at the same moment.
BENCHMARK(messaging_numbers) {
  constexpr int processes = 8, each = 500;
  Environment env;
  env.set("MAIN_GBLDIR", env.path("gbls/mumps.gld"));
  std::vector<test::Process> running;
  for (int i = 0; i < processes; ++i)
    running.push_back(env.start(fmt::format(R"m(for  quit:$get(^GO)  hang .01
        for i=1:1:{} set ROU="^X",DH=1 kill %V do SAVE^%WORKADD set ^Q(%QN)=$get(^Q(%QN))+1 do post
        quit
        @post set EVENTNAM="b|x",EVENTUID="ALL",EVENTDIR="MAIN" do ^%ALERTS set ^E(EVENT)=$get(^E(EVENT))+1 quit)m",
                                            each)));
  env.run("set ^GO=1");
  for (test::Process& process : running) process.finish();
  const auto counts = split(
      env.run(
          R"m(for g="^Q","^E" set (n,twice)=0,k="" for  set k=$order(@g@(k)) quit:k=""  set n=n+1,twice=twice+(@g@(k)>1)
                                        for g="^Q","^E" write n,"|",twice,!)m"),
      "\n");
  const std::string expected = fmt::format("{}|0", processes * each);
  const auto twice = [&](const std::string& line) { return line == expected ? 0.0 : 1.0; };
  report_at_most("deferred-work entries numbered twice or lost (0 or 1)", twice(counts.at(0)), 0);
  report_at_most("events numbered twice or lost (0 or 1)", twice(counts.at(1)), 0);
}

// Saving 100,000 local nodes into a global and restoring them, against the M loop that does the same.
BENCHMARK(messaging_variables) {
  Environment env;
  const std::string fill = R"m(kill ^S for i=1:1:100000 set A(i,"k"_i)=i)m";
  const double ours = seconds_of(
      env, {.set_up = fill, .timed = R"m(set %GLO="^S",%V="A" do ^%VARSTOW kill A set %GLO="^S" do ^%VARBACK
                                                    if $order(A(""),-1)'=100000 write "LOST")m"});
  const double loop =
      seconds_of(env, {.set_up = fill, .timed = R"m(set x="A" for  set x=$query(@x) quit:x=""  set ^S(x)=@x
                                                    kill A set k="" for  set k=$order(^S(k)) quit:k=""  set @k=^S(k)
                                                    if $order(A(""),-1)'=100000 write "LOST")m"});
  report_at_most("save and restore of 100,000 nodes / M loop of $QUERY and indirection", ours / loop, 2);
}

}  // namespace
}  // namespace hostlayer::bench
