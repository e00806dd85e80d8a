// %NODEREPL's change dialogue on the real database: what it changes, what it logs in ^GCHGLOG and the
// report that it files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class NodeReplacement : public InEnvironment {
 protected:
  NodeReplacement() {
    env.run(R"(set ^ABC="top AB",^ABC(1)="ABABA",^ABC(2)="none",^ABC(3,"x")="AAA AB",^ABC(4)="AB")");
    user = env.value_of("$$USERNAM^%OSLAYER()");
    today = env.value_of("+$horolog");
  }

  // The answers up to the first node's question, with the results on the principal device.
  static std::string request(const std::string& global, const std::string& change,
                             const std::string& replacement, const std::string& reason = "why") {
    return fmt::format("{}\n{}\n{}\n{}\n\n\n", global, change, replacement, reason);
  }

  std::string change(const std::string& answers) { return env.run("do ^%NODEREPL", answers); }

  std::string global() { return env.run("zwrite ^ABC"); }
  std::string entry(int sequence) {
    return env.run(fmt::format("zwrite ^GCHGLOG({},{},*)", today, sequence));
  }

  std::string user, today;
};

TEST_F(NodeReplacement, ChangesTheConfirmedNodesAndLogsEachInANewEntry) {
  env.run(fmt::format(R"(set ^GCHGLOG({},4)="earlier")", today));
  const std::string shown = change(request("^ABC", "AB", "X") + "Y\nN\nA\n");
  EXPECT_THAT(shown, StartsWith("\n%NODEREPL change string within global\n\n       Global:  ^ABC\n"
                                "Change string:  AB\n    To string:  X\nReason for Global Change:  why\n\n"
                                "Output results to \nDevice:  "));
  EXPECT_THAT(shown, HasSubstr("\nFor ^ABC change all occurrences of AB to X\n\n\n^ABC=top AB\n"
                               "Change:  Yes, No, All, Quit?  Y\n\n^ABC\n Old:  top AB\n New:  top X\n\n\n"
                               "^ABC(1)=ABABA\nChange:  Yes, No, All, Quit?  N\n\n\n"
                               "^ABC(3,\"x\")=AAA AB\nChange:  Yes, No, All, Quit?  A\n\n^ABC(3,\"x\")\n"
                               " Old:  AAA AB\n New:  AAA X\n\n^ABC(4)\n Old:  AB\n New:  X\n\n"));
  EXPECT_THAT(shown, Not(HasSubstr("^ABC(2)")));
  EXPECT_THAT(shown, EndsWith("\nReport has been filed in spool directory.  NODEREPL." + user +
                              "\n\n\n3 nodes changed.  Total of 3 occurrences.\n"));
  EXPECT_EQ(global(),
            "^ABC=\"top X\"\n^ABC(1)=\"ABABA\"\n^ABC(2)=\"none\"\n^ABC(3,\"x\")=\"AAA X\"\n"
            "^ABC(4)=\"X\"\n");
  EXPECT_EQ(env.value_of(fmt::format(R"($piece(^GCHGLOG({},5),"|",2,7))", today)), user + "|why|^ABC|AB|X|");
  EXPECT_THAT(entry(5), EndsWith(fmt::format("^GCHGLOG({0},5,1,1)=\"^ABC\"\n^GCHGLOG({0},5,1,2)=\"top AB\"\n"
                                             "^GCHGLOG({0},5,1,3)=\"top X\"\n"
                                             "^GCHGLOG({0},5,2,1)=\"^ABC(3,\"\"x\"\")\"\n"
                                             "^GCHGLOG({0},5,2,2)=\"AAA AB\"\n^GCHGLOG({0},5,2,3)=\"AAA X\"\n"
                                             "^GCHGLOG({0},5,3,1)=\"^ABC(4)\"\n^GCHGLOG({0},5,3,2)=\"AB\"\n"
                                             "^GCHGLOG({0},5,3,3)=\"X\"\n",
                                             today)));
  const std::string report = env.read("spool/NODEREPL." + user);
  EXPECT_THAT(report, StartsWith("Change log entry 5 of "));
  EXPECT_THAT(report, HasSubstr("\nUser:         " + user +
                                "\nReason:       why\nGlobal:       ^ABC\n"
                                "Change:       AB\nTo:           X\n"));
  EXPECT_THAT(report, HasSubstr("\n    3  ^ABC(4)\n       Old:  AB\n       New:  X\n\n3 nodes.\n"));
}

TEST_F(NodeReplacement, ReplacesEveryOccurrenceFromTheLeftWithoutOverlap) {
  const struct {
    std::string value, change, replacement, changed;
    int occurrences;
  } cases[] = {
      {"ABABA", "AB", "X", "XXA", 2},
      {"AAA", "AA", "B", "BA", 1},
      {"a.b.c.", ".", "", "abc", 3},
      {"x", "x", "xx", "xx", 1},
  };
  for (const auto& [value, from, to, changed, occurrences] : cases) {
    env.run("set ^T(1)=\"" + value + "\"");
    const std::string shown = change(request("^T", from, to) + "A\n");
    EXPECT_THAT(shown, EndsWith(fmt::format("1 nodes changed.  Total of {} occurrences.\n", occurrences)))
        << value;
    EXPECT_EQ(env.value_of("^T(1)"), changed) << value << " " << from;
  }
}

TEST_F(NodeReplacement, WalksOnlyTheNodesThatTheSpecificationSelects) {
  env.run(R"(for i=1:1:5 set ^W(i)="AB",^W(i,"a")="AB",^W(i,"b")="AB")");
  const struct {
    std::string specification, changed;
  } cases[] = {
      {"^W(2:3", "^W(2) ^W(2,\"a\") ^W(2,\"b\") ^W(3) ^W(3,\"a\") ^W(3,\"b\")"},
      {"^W(4,", "^W(4,\"a\") ^W(4,\"b\")"},
      {"W(,\"b\")", "^W(1,\"b\") ^W(2,\"b\") ^W(3,\"b\") ^W(4,\"b\") ^W(5,\"b\")"},
      {"^W(5)", "^W(5)"},
      {"^W(9", ""},
  };
  for (const auto& [specification, changed] : cases) {
    change(request(specification, "AB", "X") + "A\n");
    EXPECT_EQ(
        trim(env.run(R"(set n="^W" for  set n=$query(@n) quit:n=""  write:@n="X" n," " set @n="AB")"), " \n"),
        changed)
        << specification;
  }
}

TEST_F(NodeReplacement, QuittingStopsTheWalkAndARunWithoutChangesLeavesNoEntry) {
  const std::string quit_at_once = change(request("^ABC", "AB", "X") + "Q\n");
  EXPECT_THAT(quit_at_once, EndsWith("Change:  Yes, No, All, Quit?  Q\n\n"));
  EXPECT_EQ(env.value_of("$data(^GCHGLOG)"), "0");
  EXPECT_FALSE(env.has("spool/NODEREPL." + user));

  const std::string quit_later = change(request("^ABC", "AB", "X") + "Y\nxyz\n\nq\n");
  EXPECT_THAT(quit_later, HasSubstr("^ABC(1)=ABABA\nChange:  Yes, No, All, Quit?  xyz\n\n"
                                    "Change:  Yes, No, All, Quit?  \n\nChange:  Yes, No, All, Quit?  q\n"));
  EXPECT_THAT(quit_later, HasSubstr("1 nodes changed.  Total of 1 occurrences."));
  EXPECT_THAT(entry(1), HasSubstr(fmt::format("^GCHGLOG({},1,1,1)=\"^ABC\"\n", today)));
  EXPECT_EQ(env.value_of(fmt::format("$order(^GCHGLOG({},1,\"\"),-1)", today)), "1");

  EXPECT_THAT(change(request("^ABC", "nowhere", "X")), Not(HasSubstr("Report has been filed")));
  EXPECT_EQ(env.value_of(fmt::format("$order(^GCHGLOG({},\"\"),-1)", today)), "1");
}

// Before the node's change, as the operator confirms it or with the batch that All makes.
TEST_F(NodeReplacement, EndsTheRunAtAValueTooLongForTheRuntimeAndNamesItsNode) {
  env.run(R"(set ^ABC(2)=$translate($justify("",600000)," ","A"))");
  for (const char* answer : {"Y\n", "A\n"}) {
    const Outcome outcome = env.try_run("do ^%NODEREPL", request("^ABC(2", "A", "AB") + answer);
    EXPECT_THAT(outcome.out + outcome.err,
                HasSubstr("The change would make the value of ^ABC(2) longer than 1048576 bytes"));
    EXPECT_EQ(env.value_of("$length(^ABC(2))_$data(^GCHGLOG)"), "6000000") << answer;
  }
}

TEST_F(NodeReplacement, ConfirmsANodeForAWalkOfItsCaller) {
  const std::string question = "\n^X(1)=v\nChange:  Yes, No, All, Quit?  ";
  EXPECT_EQ(env.run(R"m(set %NODE="^X(1)",%DATA="v"
                       write $$OK^%NODEREPL(),$$OK^%NODEREPL(),$$OK^%NODEREPL()
                       write " ",ALL," ",$$OK^%NODEREPL()," ",%STOP,!)m",
                    "n\nY\nx\na\nQ\n"),
            question + "n\n\n0" + question + "Y\n\n1" + question +
                "x\n\nChange:  Yes, No, All, Quit?  a\n\n1 1 " + question + "Q\n\n0 1\n");
}

TEST_F(NodeReplacement, AsksAgainForAGlobalItCannotWalk) {
  const std::string shown = change("^9\n^GCHGLOG\n^ABC\n\n^ABC\nAB\nX\n\n\n\nA\n");
  EXPECT_THAT(shown, HasSubstr("       Global:  ^9  Invalid global specification\n"));
  EXPECT_THAT(shown,
              HasSubstr("       Global:  ^GCHGLOG  The change log is changed only through a reversal\n"));
  EXPECT_THAT(shown, HasSubstr("       Global:  ^ABC\nChange string:  \n       Global:  ^ABC\n"));
  EXPECT_THAT(shown, HasSubstr("4 nodes changed.  Total of 5 occurrences."));
  EXPECT_EQ(change("\n"), "\n%NODEREPL change string within global\n\n       Global:  \n");
}

TEST_F(NodeReplacement, ABarInAHeaderFieldLeavesTheOtherFieldsInTheirPieces) {
  env.run(R"(set ^ABC("p|q")="one|two")");
  const std::string shown = change(request("^ABC(\"p|q\"", "|t", "|T|", "a|b") + "A\n");
  EXPECT_THAT(shown, HasSubstr("For ^ABC(\"p|q\" change all occurrences of |t to |T|\n"));
  EXPECT_EQ(env.value_of("^ABC(\"p|q\")"), "one|T|wo");
  const std::string header = fmt::format("^GCHGLOG({},1)", today);
  EXPECT_EQ(env.value_of(fmt::format(R"($length({0},"|")_" "_$piece({0},"|",2))", header)), "7 " + user);
  EXPECT_THAT(env.read("spool/NODEREPL." + user),
              HasSubstr("\nReason:       a|b\nGlobal:       ^ABC(\"p|q\"\n"
                        "Change:       |t\nTo:           |T|\n"));
}

// The results in a file are what a WRITE of each line would give, also where the file's width breaks a
// line that is longer, or where the lines of several nodes together would be.
TEST_F(NodeReplacement, WritesTheResultsToAFileAsLineByLine) {
  env.run(R"(kill ^ABC for i=1:1:300 set ^ABC(i)="AB "_$translate($justify("",i#7*11)," ","v"))");
  change("^ABC\nAB\nX\nwhy\nout.txt\nWRITE:NEWV:RECORDSIZE=60\nA\n");
  env.run(R"m(open "lines.txt":(newversion:recordsize=60) use "lines.txt"
              write !,"For ^ABC change all occurrences of AB to X",!,!
              for i=1:1:300 set v="AB "_$translate($justify("",i#7*11)," ","v") write "^ABC("_i_")",!," Old:  "_v,!," New:  X"_$extract(v,3,999),!,!
              close "lines.txt")m");
  EXPECT_EQ(env.read("out.txt"), env.read("lines.txt"));
  EXPECT_EQ(env.value_of("^ABC(300)"), "X " + std::string(300 % 7 * 11, 'v'));
}

// A report of more than one of its file's lines holds every record in order.
TEST_F(NodeReplacement, FilesTheReportOfALargeChangeInFull) {
  constexpr int nodes = 20'000;
  env.run(fmt::format(R"(kill ^ABC for i=1:1:{} set ^ABC(i)="value "_i_" AB")", nodes));
  change("^ABC\nAB\nX\nwhy\nout.txt\n\nA\n");
  std::string records = "\nTo:           X\n";
  for (int i = 1; i <= nodes; ++i)
    records += fmt::format("\n{0:>5}  ^ABC({0})\n       Old:  value {0} AB\n       New:  value {0} X\n", i);
  records += fmt::format("\n{} nodes.\n", nodes);
  const std::string report = env.read("spool/NODEREPL." + user);
  EXPECT_EQ(report.substr(std::min(report.find("\nTo:"), report.size())), records);
}

TEST_F(NodeReplacement, LeavesANodeThatAnotherProcessChangedSinceItWasRead) {
  Process session = env.start("do ^%NODEREPL");
  session.send(request("^ABC", "AB", "X"));
  session.expect("Change:  Yes, No, All, Quit?  ");
  env.run(R"(set ^ABC="top AB and more")");
  session.send("Y\nQ\n");
  const Outcome outcome = session.finish();
  EXPECT_THAT(outcome.out, HasSubstr("\n^ABC has been changed by another process.  Left as it is.\n"));
  EXPECT_EQ(env.value_of("^ABC"), "top AB and more");
  EXPECT_EQ(env.value_of("$data(^GCHGLOG)"), "0");
}

// A node that another process changes while the operator answers for the one before is offered as it is
// then, once the answer has taken more than a second.
TEST_F(NodeReplacement, OffersTheNextNodeAsItIsAfterASlowAnswer) {
  Process session = env.start("do ^%NODEREPL");
  session.send(request("^ABC", "AB", "X"));
  session.expect("^ABC=top AB\nChange:  Yes, No, All, Quit?  ");
  env.run(R"(set ^ABC(1)="new AB")");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  session.send("N\n");
  session.expect("^ABC(1)=new AB\nChange:  Yes, No, All, Quit?  ");
  session.send("Q\n");
  EXPECT_EQ(session.finish().status, 0);
}

// The records go on after the entry's last, even one that the run did not write itself.
TEST_F(NodeReplacement, LogsAfterARecordThatAnotherProcessAddedToTheEntry) {
  Process session = env.start("do ^%NODEREPL");
  session.send(request("^ABC", "AB", "X"));
  session.expect("Change:  Yes, No, All, Quit?  ");
  env.run(fmt::format(R"m(set ^GCHGLOG({},1,5,1)="^ABC(9)")m", today));
  session.send("A\n");
  EXPECT_THAT(session.finish().out, HasSubstr("4 nodes changed.  Total of 5 occurrences."));
  EXPECT_THAT(entry(1),
              EndsWith(fmt::format("^GCHGLOG({0},1,5,1)=\"^ABC(9)\"\n"
                                   "^GCHGLOG({0},1,6,1)=\"^ABC\"\n^GCHGLOG({0},1,6,2)=\"top AB\"\n"
                                   "^GCHGLOG({0},1,6,3)=\"top X\"\n"
                                   "^GCHGLOG({0},1,7,1)=\"^ABC(1)\"\n^GCHGLOG({0},1,7,2)=\"ABABA\"\n"
                                   "^GCHGLOG({0},1,7,3)=\"XXA\"\n"
                                   "^GCHGLOG({0},1,8,1)=\"^ABC(3,\"\"x\"\")\"\n"
                                   "^GCHGLOG({0},1,8,2)=\"AAA AB\"\n^GCHGLOG({0},1,8,3)=\"AAA X\"\n"
                                   "^GCHGLOG({0},1,9,1)=\"^ABC(4)\"\n^GCHGLOG({0},1,9,2)=\"AB\"\n"
                                   "^GCHGLOG({0},1,9,3)=\"X\"\n",
                                   today)));
}

TEST_F(NodeReplacement, ControlCEndsTheWalkAndKeepsWhatItChanged) {
  Process session = env.start_on_terminal("do ^%NODEREPL write \"done\",!");
  for (const auto& [prompt, answer] : {std::pair{"Global:  ", "^ABC"},
                                       {"Change string:  ", "AB"},
                                       {"To string:  ", "X"},
                                       {"Reason for Global Change:  ", "why"},
                                       {"Device:  ", ""},
                                       {"Right margin:  ", ""},
                                       {"Quit?  ", "Y"}})
    session.answer(prompt, answer);
  session.expect("Quit?  ");
  session.send("\x03");
  const std::string shown = session.expect("done");
  EXPECT_THAT(shown, HasSubstr("Change interrupted...not completed"));
  EXPECT_THAT(shown, HasSubstr("1 nodes changed.  Total of 1 occurrences."));
  EXPECT_EQ(env.value_of("^ABC_\" \"_^ABC(1)"), "top X ABABA");
  EXPECT_EQ(env.value_of(fmt::format("$order(^GCHGLOG({},1,\"\"),-1)", today)), "1");
}

// The results go to a pipe that the test leaves full, so that the process waits in the output of a node
// that it has changed; a Ctrl-C then takes effect just after that output, before the run's locals count
// the node. The count shown and the results say what the log says.
TEST_F(NodeReplacement, ControlCAfterANodesChangeCountsAndShowsIt) {
  env.run(R"(kill ^ABC for i=1:1:20 set ^ABC(i)="AB"_$justify("",20000))");
  const std::string pipe = env.path("results");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const FileDescriptor results = FileDescriptor::open(pipe, O_RDONLY | O_NONBLOCK);
  Process session = env.start_on_terminal("do ^%NODEREPL write \"done\",!");
  for (const auto& [prompt, answer] : {std::pair{"Global:  ", "^ABC"},
                                       {"Change string:  ", "AB"},
                                       {"To string:  ", "X"},
                                       {"Reason for Global Change:  ", "why"},
                                       {"Device:  ", pipe.c_str()},
                                       {"Parameters:  ", "WRITE"},
                                       {"Quit?  ", "A"}})
    session.answer(prompt, answer);
  const std::string logged = fmt::format(R"(+$order(^GCHGLOG({},1,""),-1))", today);
  ASSERT_TRUE(eventually([&] { return env.value_of(logged) == "2"; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // Into the output that waits.
  session.send("\x03");
  std::string written;
  std::thread reader([&] {
    ::fcntl(results.get(), F_SETFL, 0);
    char buffer[65536];
    for (ssize_t length; (length = ::read(results.get(), buffer, sizeof buffer)) != 0;)
      if (length > 0) written.append(buffer, length);
  });
  const std::string shown = session.expect("done");
  reader.join();
  const std::string nodes = env.value_of(logged);
  EXPECT_THAT(shown, HasSubstr("\n" + nodes + " nodes changed.  Total of " + nodes + " occurrences."));
  EXPECT_EQ(split(written, "\n Old:  ").size() - 1, std::stoul(nodes)) << written.substr(0, 200);
}

// However a run ends, each node that it changed is logged with its old value, so a reversal takes the
// global back to what it was. The results go to a pipe that nobody reads, of a size that lets the run go
// on for a while; the run then waits in their output, between two transactions, and is killed there. (A
// SIGKILL in the middle of a commit may leave part of the transaction out of a database without a
// journal, which no application can guard against.)
TEST_F(NodeReplacement, AKilledRunLeavesEveryChangedNodeLoggedAndReversible) {
  env.run(R"(kill ^ABC for i=1:1:3000 set ^ABC(i)="v"_i_" AB "_i)");
  const std::string original = global();
  const std::string date = env.value_of(R"($zdate($horolog,"MM/DD/YY"))");
  const std::string pipe = env.path("results");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  int sequence = 1;  // Each change is followed by its reversal.
  for (const int room : {4096, 16384, 65536}) {
    const FileDescriptor results = FileDescriptor::open(pipe, O_RDONLY | O_NONBLOCK);
    ASSERT_GE(::fcntl(results.get(), F_SETPIPE_SZ, room), room);
    Process run = env.start("do ^%NODEREPL");
    run.send(fmt::format("^ABC\nAB\nX\nwhy\n{}\nWRITE\nA\n", pipe));
    const std::string records = fmt::format(R"(+$order(^GCHGLOG({},{},""),-1))", today, sequence);
    std::string logged = "0";
    ASSERT_TRUE(eventually([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const std::string now = env.value_of(records);
      return std::exchange(logged, now) == now && now != "0";
    })) << room;
    EXPECT_LT(std::stoi(logged), 3000) << room;
    env.kill(run);
    const std::string reversal =
        env.run("do REV^%NODEREPL", fmt::format("{}\n{}\nrev.txt\n\nA\n", date, sequence));
    sequence += 2;
    EXPECT_THAT(reversal, HasSubstr(logged + " nodes reversed.")) << room;
    EXPECT_THAT(env.read("rev.txt"), Not(HasSubstr("does not match"))) << room;
    EXPECT_EQ(global(), original) << room;
  }
}

}  // namespace
}  // namespace hostlayer::test
