#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

// One set of `nodes` nodes, as a transfer file, and the same nodes as a file that mupip loads.
void write_files(Environment& env, int nodes) {
  std::string pairs;
  for (int i = 1; i <= nodes; ++i) pairs += fmt::format("^ABC({},\"key\")\nvalue of node {}\n", i, i);
  env.write("t.tra", "Header\nTRANSFER\n^ABC(\nspare\n" + pairs + "***DONE***\nend\nend\n");
  env.write("t.go", "Header\nGO\n" + pairs);
}

}  // namespace

BENCHMARK(traload_million) {
  Environment env;
  write_files(env, 1'000'000);
  const std::string fresh = "kill ^ABC";
  const double loop =
      seconds_of(env, {.set_up = fresh, .timed = R"(open "t.tra":readonly use "t.tra" read h,s,g,x
                                                   for  read r quit:r="***DONE***"  read v set @r=v
                                                   close "t.tra")"});
  const double loader = seconds_of(env, {.set_up = fresh, .timed = "do ^%TRALOAD", .input = "t.tra\n\nY\n"});
  const double mupip = seconds_of([&] {
    env.run(fresh);
    env.shell("mupip load -format=go t.go");
  });
  report_at_most("%TRALOAD of 1,000,000 nodes / an M loop of READ and SET by indirection", loader / loop, 1);
  report("mupip load of the same nodes / the M loop", mupip / loop);

  // The database's buffers are shared memory that every process counts as its own as it touches them,
  // so the loader's growth is set against that of a process that stores the same nodes.
  const auto peak = [&](int nodes, const std::string& code) {
    write_files(env, nodes);
    return static_cast<double>(env.try_run("kill ^ABC " + code, "t.tra\n\nY\n").peak_kilobytes);
  };
  const std::string load = "do ^%TRALOAD";
  const std::string store = "for i=1:1:nodes set ^ABC(i,\"key\")=\"value of node \"_i";
  const double loader_growth = peak(1'000'000, load) / peak(100'000, load);
  const double store_growth =
      peak(1'000'000, "set nodes=1000000 " + store) / peak(100'000, "set nodes=100000 " + store);
  report_at_most("peak memory of %TRALOAD, 1,000,000 nodes / 100,000, against a plain SET loop's growth",
                 loader_growth / store_growth, 1.1);
}

}  // namespace hostlayer::bench
