#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// The dialogue of %NODEREPL that changes AB to X in every node of ^ABC, with the results in a file.
constexpr std::string_view change_all = "^ABC\nAB\nX\nwhy\nout.txt\n\nA\n";

// A global of that many nodes, each of which holds the string AB.
std::string global_of(int nodes) {
  return fmt::format(R"(kill ^ABC,^GCHGLOG for i=1:1:{} set ^ABC(i)="value "_i_" AB")", nodes);
}

}  // namespace

BENCHMARK(noderepl_growth) {
  Environment env;
  const auto change = [&](int nodes) {
    return seconds_of(
        env, {.set_up = global_of(nodes), .timed = "do ^%NODEREPL", .input = std::string(change_all)});
  };
  const double small = change(5'000), large = change(50'000);
  report_at_most("changing 50,000 nodes / ten times changing 5,000", large / (10 * small), 1.2);
  // What the run spends outside %NODEREPL: the walk and the report of the entry that it files.
  const double walk_only =
      seconds_of(env, {.set_up = global_of(50'000) + "\nset FROM=\"none\"",
                       .timed = R"(do OUTPUT^%NODEWALK("^ABC","X","CHANGE^%NODEREPL"))"});
  const double filing = seconds_of(env, {.set_up = global_of(50'000) + "\ndo ^%NODEREPL",
                                         .timed = R"(set RID="NODEREPL",%BLK="/,report.txt,"_+$horolog_",1")"
                                                  R"( do DRV^LISTGEN)",
                                         .input = std::string(change_all),
                                         .runs = 2});
  const double loop = seconds_of(
      env, {.set_up = global_of(50'000) + "\nset d=+$horolog,^GCHGLOG(d,1)=\"header\",k=0,n=\"^ABC\"",
            .timed = R"(for  set n=$query(@n) quit:n=""  set v=@n if v["AB" do change)",
            .labels = R"(@change tstart ():serial
                         set new=$piece(v,"AB")_"X"_$piece(v,"AB",2),k=k+1
                         set ^GCHGLOG(d,1,k,1)=n,^(2)=v,^(3)=new,@n=new tcommit
                         quit)"});
  report_at_most("changing 50,000 nodes / an M loop that changes and logs them in transactions", large / loop,
                 1.5);
  report("the walk of the 50,000 nodes, which passes each over / the same M loop", walk_only / loop);
  report("filing the report of the 50,000 changed nodes / the same M loop", filing / loop);
  // The database's buffers are shared memory that every process counts as its own as it touches them,
  // so the growth is set against that of the M loop.
  const auto growth = [&](std::string_view code, std::string_view input) {
    const auto peak = [&](int nodes) {
      env.run(global_of(nodes));
      return static_cast<double>(env.try_run(code, input).peak_kilobytes);
    };
    return peak(1'000'000) / peak(100'000);
  };
  report_at_most("peak memory of %NODEREPL, 1,000,000 nodes / 100,000, against the M loop's growth",
                 growth("do ^%NODEREPL", change_all) /
                     growth(R"(set d=+$horolog,^GCHGLOG(d,1)="header",k=0,n="^ABC")"
                            R"( for  set n=$query(@n) quit:n=""  set v=@n if v["AB" tstart ():serial)"
                            R"( set new=$piece(v,"AB")_"X"_$piece(v,"AB",2),k=k+1)"
                            R"( set ^GCHGLOG(d,1,k,1)=n,^(2)=v,^(3)=new,@n=new tcommit)",
                            ""),
                 1.1);
}

BENCHMARK(xdircmp_growth) {
  Environment env, other;
  other.run(R"(for i=1:1:50000 set ^ABC(i)="value "_i_$select(i#100:"",1:" other"))");
  const std::string global_directory = other.path("gbls/mumps.gld");
  const auto compare = [&](int nodes) {
    return seconds_of(env, {.set_up = fmt::format(R"(kill ^ABC for i=1:1:{} set ^ABC(i)="value "_i)", nodes),
                            .timed = "do ^%XDIRCMP",
                            .input = other.home() + "\n\n\nout.txt\n\nABC\n\n"});
  };
  const double small = compare(5'000), large = compare(50'000);
  report_at_most("comparing 50,000 nodes / ten times comparing 5,000", large / (10 * small), 1.2);
  const double loop = seconds_of(
      env, {.set_up = fmt::format(R"(set g="{}",n="^ABC",d=0)", global_directory),
            .timed = R"(for  set n=$query(@n) quit:n=""  set:$get(@("^|g|"_$extract(n,2,999)))'=@n d=d+1)"});
  report("comparing 50,000 nodes / an M loop of $QUERY and extended references", large / loop);
}

}  // namespace hostlayer::bench
