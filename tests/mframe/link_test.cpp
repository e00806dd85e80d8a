// To its caller, an entry written in C++ is an ordinary M routine.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Link : public InEnvironment {
 protected:
  Link() { env.add_probe(); }

  void expect_sound_database() {
    const Outcome integ = env.shell("mupip integ -file gbls/mumps.dat");
    EXPECT_THAT(integ.err + integ.out, HasSubstr("No errors detected"));
  }
};

TEST_F(Link, ArgumentsAreDefinedEmptyOmittedOrByReference) {
  expect_values({{R"($$describe^PROBE("x"))", "[x]"},
                 {R"($$describe^PROBE(""))", "[]"},
                 {"$$describe^PROBE()", "none"},
                 {R"($$describe^PROBE(,.report)_report("seen"))", "none0"},
                 {"$$describe^PROBE(.undefined)", "none"}});
}

TEST_F(Link, SharesVariablesHonoursNewAndLeavesNoneOfItsOwn) {
  EXPECT_EQ(env.run("set a=1,c=3 do hiding^PROBE() zwrite"),
            "b=\"shared\" ;*\nc=\"scope\"\n"
            "a,b,c\n"
            "a=1\nb=\"shared\"\nc=3\n");
}

TEST_F(Link, LeavesTestAlone) {
  EXPECT_EQ(env.run(R"(if 0
                       do timed^PROBE(),attempt^PROBE("write 1/0") write $test
                       if 1
                       do timed^PROBE() write $test,!)"),
            "01\n");
}

TEST_F(Link, CarriesAnyBytesAndTheLongestString) {
  expect_values({{"$$roundTrip^PROBE(bytes)=bytes", "1"},
                 {"$$roundTrip^PROBE(longest)=longest", "1"},
                 {R"($$roundTrip^PROBE("""_$zgbldir_"""))", R"("_$zgbldir_")"}},
                R"(set bytes="" for i=0:1:255 set bytes=bytes_$char(i)
                   set longest=$justify(bytes,1048576))");
  EXPECT_THAT(env.error_of("set x=$$repeat^PROBE(1048577)"), HasSubstr("MAXSTRLEN"));
}

TEST_F(Link, NestsDeeplyAndSurvivesAStackOverflow) {
  EXPECT_EQ(env.value_of("$$nest^PROBE(200)"), "200");
  expect_values(
      {{R"m($$attempt^PROBE("if $$nest^PROBE(1E6)")["STACKCRIT")m", "1"}, {"$$alive^PROBE()", "0"}});
}

TEST_F(Link, ServesAnyNumberOfValuesInARowInTheEntrysFrame) {
  EXPECT_EQ(env.run(R"(set x=1,level=$zlevel do requests^PROBE(100000) write $zlevel=level
                       tstart () do requests^PROBE(100000) tcommit
                       write $$attempt^PROBE("do requests^PROBE(100) write 1/0")["DIVZERO",!
                       set x="a" write $length($$scopedRequests^PROBE(40)),!)"),
            "11\n40\n");
}

TEST_F(Link, WorksInsideTheCallersTransactionAndAcrossItsRestart) {
  EXPECT_EQ(env.run(R"(set passes=0
                       tstart ()
                       set passes=passes+1 if $increment(^count)
                       set result=$$execute^PROBE("trestart:passes<3")
                       tcommit
                       write passes," ",^count," ",result," ",$$alive^PROBE(),!)"),
            "3 1 returned 0\n");
}

TEST_F(Link, OwnTransactionRestartsCommitsAndRollsBack) {
  expect_values({{R"($$transaction^PROBE("trestart:$trestart<2"))", "3 fine"},
                 {R"($$transaction^PROBE("write 1/0")["DIVZERO")", "1"},
                 {R"($$transaction^PROBE("throw")["refused")", "1"},
                 {R"(^PROBE_" "_$tlevel)", "1 0"}});
}

TEST_F(Link, AnErrorInATransactionReachesTheCallerRolledBack) {
  // The trap runs where the error is raised, and unwinds nothing.
  EXPECT_EQ(env.run(R"(set ^PROBE=5,$etrap="goto trapped^"_$text(+0)
                       tstart () do untrapped^PROBE("write 1/0")
                       @trapped write $zstatus["DIVZERO"," ",$tlevel," ",^PROBE,! trollback  halt)"),
            "1 1 5\n");
}

// The subscripts go to M in one text unless they hold every byte between them. vp is a name that the
// request's own variables might have had.
TEST_F(Link, FetchesTheValuesOfSeveralNodesAtOnce) {
  expect_values({{R"($$getAll^PROBE("k"))", "top|one|kay|glob|vp|far|"},
                 {R"($$getAll^PROBE($char(0)))", "top|one|nul|glob|nul||"},
                 {R"($$getAll^PROBE(every))", "top|one|all|glob|all||"}},
                R"(set a="top",a(1)="one",a("k")="kay",^PROBE("x",2)="glob",vp("k")="vp",^PROBE("k","y")="far"
                   set (a($char(0)),vp($char(0)))="nul",every="" for i=0:1:255 set every=every_$char(i)
                   set (a(every),vp(every))="all")");
}

TEST_F(Link, ReadsAFileToItsEndAndNoFurther) {
  env.write("ended", "a\n\nlast\n");
  env.write("unended", "a\nlast");
  env.write("empty", "");
  expect_values({{R"($$lines^PROBE("ended"))", "a||last|1"},
                 {R"($$lines^PROBE("unended"))", "a|last|1"},
                 {R"($$lines^PROBE("empty"))", "1"}});
}

TEST_F(Link, ErrorGoesToTheCallersTrapAndTheBodyIsUnwound) {
  EXPECT_EQ(env.run(R"(set $ztrap="zgoto "_$zlevel_":trapped^"_$text(+0)
                       do scoped^PROBE("1/0")
                       @trapped write $zstatus["DIVZERO",$$alive^PROBE()
                       do nest^PROBE(0) write $$alive^PROBE(),!)"),
            "110\n");
}

TEST_F(Link, CallersTrapThatQuitsEndsTheEntryLikeAnyRoutine) {
  EXPECT_EQ(env.run(R"(set $etrap="if $stack($stack,""PLACE"")[""MFRAME"" set $ecode="""" write ""trap """
                       do scoped^PROBE("1/0") write "back ",$$alive^PROBE(),!)"),
            "trap back 0\n");
}

TEST_F(Link, OwnTrapTurnsAnErrorIntoAnExceptionAndIsGoneAfterwards) {
  expect_values({{R"($$attempt^PROBE("quit"))", "fine"},
                 {R"($$attempt^PROBE("write 1/0")["DIVZERO")", "1"},
                 {R"($$hooked^PROBE("do ^nosuch")["ZLINKFILE")", "1"},
                 {R"m($$attempt^PROBE("do scoped^PROBE(""1/0"")")["DIVZERO")m", "1"},
                 {"$$trapTo^PROBE()", "handled DIVZERO"},
                 {R"($ztrap_"|"_$ecode)", "halt|"}},
                R"(set $ztrap="halt")");
  EXPECT_EQ(env.run(R"m(write $$attempt^PROBE("do cleanup^PROBE(""write 1/0"")")["DIVZERO",cleaned,!)m"),
            "11\n");
}

TEST_F(Link, AnErrorPassedOnReachesTheCallerAsTheSameError) {
  const auto trapped = [&](const std::string& line) {
    return env.run(R"(set $ztrap="zgoto 1:trapped^"_$text(+0) )" + line + R"(
                      @trapped write $piece($zstatus,",",1),$piece($zstatus,",",3,9),$ecode,!)");
  };
  const std::string in_m = trapped("write undefined");
  EXPECT_THAT(in_m,
              testing::ContainsRegex("^150373850%(GTM|YDB)-E-L?V?UNDEF, .*: undefined,M6,Z150373850,\n"));
  EXPECT_EQ(trapped(R"m(do cleanup^PROBE("write undefined"))m"), in_m);
  EXPECT_EQ(trapped(R"m(do execute^PROBE("do cleanup^PROBE(""write undefined"")"))m"), in_m);
}

TEST_F(Link, CxxExceptionsBecomeMErrors) {
  EXPECT_THAT(env.error_of(R"(do throw^PROBE("plain"))"), HasSubstr("out of paper"));
  EXPECT_THAT(env.error_of(R"(do throw^PROBE("odd"))"), HasSubstr("Unknown C++ exception"));
  EXPECT_THAT(env.value_of(R"($$throw^PROBE("trapped")_$zstatus)"), testing::ContainsRegex("paper.*paper"));
  EXPECT_THAT(env.error_of("do bodiless^PROBE()"), HasSubstr("No C++ body"));
  EXPECT_NE(env.error_of("if $$pureThrow^PROBE()"), "");
}

TEST_F(Link, GotoKeepsTheFrameAndZgotoPassesThrough) {
  EXPECT_EQ(env.run(R"m(write $$jump^PROBE(),$data(a)
                       do execute^PROBE("do execute^PROBE(""zgoto "_$zlevel_":out^"_$text(+0)_""")")
                       write "not reached"
                       @out write " out ",$$nest^PROBE(1),$$alive^PROBE(),!)m"),
            "kept0 out 10\n");
}

TEST_F(Link, HaltInTheMiddleOfACallEndsTheProcessCleanly) {
  EXPECT_EQ(env.run(R"m(do execute^PROBE("do attempt^PROBE(""set ^a=1 halt"")") write "not reached")m"), "");
  expect_sound_database();
}

TEST_F(Link, ControlCReachesABodyThatWaitsInCxx) {
  Process session = env.start_on_terminal(R"(use $principal:(cenable:ctrap=$char(3))
                                             write $$block^PROBE(),!,"after",!)");
  session.expect("waiting");
  session.send("\x03");
  session.expect("CTRAP");
  session.expect("after");
  EXPECT_EQ(session.finish().status, 0);
}

TEST_F(Link, MupipStopEndsABodyThatWaitsInCxx) {
  Process process = env.start("set ^a=1 do block^PROBE()");
  process.expect("waiting");
  env.shell(fmt::format("mupip stop {}", process.pid()));
  const Outcome outcome = process.finish();
  EXPECT_THAT(outcome.err, HasSubstr("FORCEDHALT"));
  EXPECT_THAT(outcome.err, Not(HasSubstr("Sanitizer")));
  expect_sound_database();
  EXPECT_EQ(env.value_of("^a"), "1");
}

TEST_F(Link, WalksKeysAndNodesWithAnySubscripts) {
  const std::string fill = R"(set (x(0),x(1),x(1,""),x(1,-.5,"a""b"),x(1,"c"_$char(0,200)),x(2))=7
                              merge ^x=x
                              )";
  const std::string listing =
      "-.5 \"c\"_$C(0)_\"\xc8\" \nx(1)=7\nx(1,\"\")=7\nx(1,-.5,\"a\"\"b\")=7\n"
      "x(1,\"c\"_$C(0)_\"\xc8\")=7\n";
  EXPECT_EQ(env.run(fill + R"m(do walk^PROBE("x(1)"))m"), listing);
  EXPECT_EQ(env.run(fill + R"m(do walk^PROBE("^|""gbls/mumps.gld""|x(1)"))m"),
            replace_all(listing, "\nx(", "\n^|\"gbls/mumps.gld\"|x("));
}

TEST_F(Link, StoresASeriesOfAnyValuesUnderAnyNodeWithTheSetsPendingAndNoneOfItsOwnVariables) {
  // Values of every byte, empty ones, the longest, and more than go in one text; a value that holds every
  // byte can only be delimited by a longer text.
  const std::string set_up = R"(set bytes="" for i=0:1:255 set bytes=bytes_$char(i)
    for i=1:1:150 set values(i)=$select(i#7=0:"",i#11=0:bytes,1:"line "_i_$char(i#128))
    set values(151)=$justify("",1048576),values(152)=bytes_bytes,values(153)=$char(0)
    set (v(1,"a",500),v(1,"keep"),^x("n",12.5),vf(-1,151),w(1),wt)=1
    set (v0,vc,vd,ve,vi,w0,wc,wd,wf,wi,x0,xc,xd,xf,xi,xt)="x"
    if 0
    do series^PROBE("^y",1)
    goto next
    @same(array,first) new i,n set n=0 for i=1:1:153 set n=n+($get(@array@(first+i-1))=values(i))
    quit n_" "_$order(@array@(""),-1)
    @none(name,kill) new values quit $$series^PROBE(name,,$get(kill))
    @plain(name) new values,i for i=1:1:130 set values(i)="p"_i
    quit $$series^PROBE(name,5,1)_" "_$order(@name@(""))_" "_@name@(5)_" "_@name@(134)_" "_$order(@name@(""),-1)
    @next)";
  expect_values(
      {
          // $TEST stays, and its own variables are neither seen nor left.
          {"$test_v0_vc_vd_ve_vi_w0_wc_wd_wf_wi_x0_xc_xd_xf_xi_xt_$$same(\"^y\",1)_seen(\"first\")",
           "0xxxxxxxxxxxxxxxx153 1531"},
          // A kill leaves the node's neighbours.
          {R"m($$series^PROBE("v(1,""a"")",,1)_" "_$$same("v(1,""a"")",1)_" "_$data(v(1,"keep")))m",
           "1 153 153 1"},
          // After the last subscript, in a global of another global directory.
          {R"m($$series^PROBE("^|""gbls/mumps.gld""|x(""n"")")_" "_$$same("^x(""n"")",13))m", "13 153 165"},
          // Its variables take a name that neither the node nor a pending set has.
          {R"m($$series^PROBE("vf(-1)",-2,0,"wt")_" "_$$same("vf(-1)",-2)_" "_wt("first")_x0_xf)m",
           "-2 153 151 -2xx"},
          // Values that share a delimiter, in several texts.
          {R"m($$plain("^z(1)"))m", "5 5 p1 p130 134"},
          // With no values, the kill and the pending sets alone.
          {R"m($$none("w",1)_$data(w)_seen("first")_$$none("wt")_wt_$get(wt(1)))m", "10111"},
      },
      set_up);
}

// A batch of sets stores each in order, with subscripts and values of any bytes, whether a byte is left
// that divides them all or not; an error stops it at the failing set, after those before it.
TEST_F(Link, StoresABatchOfSetsInOrderWithAnyBytesUntilOneFails) {
  const std::string pairs = R"m(set bytes="" for i=0:1:255 set bytes=bytes_$char(i)
    for i=1:1:40 set pairs(i,1)=$name(^b(i,"k"_$char(i))),pairs(i,2)="v"_$char(i+100)
    set pairs(41,1)="lv(""x"")",pairs(41,2)=$char(0,1),pairs(42,1)="^|""gbls/mumps.gld""|b(0)",pairs(42,2)=""
    kill ^b
    )m";
  const std::string stored = R"m( set n=0 for i=1:1:40 set n=n+($get(^b(i,"k"_$char(i)))=pairs(i,2))
    write " ",n," ",$zwrite($get(lv("x")))," ",$data(^b(0)))m";
  EXPECT_EQ(env.run(pairs + "write $$sets^PROBE()" + stored), "42 40 $C(0,1) 1\n");
  EXPECT_EQ(env.run(pairs + "set pairs(3,2)=bytes write $$sets^PROBE()" + stored), "42 40 $C(0,1) 1\n");
  // The set that fails is in the batch's second request.
  const Outcome failed =
      env.try_run(pairs + R"m(set pairs(20,1)=$name(^b($justify("",2000))) write $$sets^PROBE())m");
  EXPECT_THAT(failed.err, HasSubstr("GVSUBOFLOW"));
  EXPECT_EQ(env.value_of("$data(^b(19))_$data(^b(21))"), "100");
}

}  // namespace
}  // namespace hostlayer::test
