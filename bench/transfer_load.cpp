#include "bench/transfer_load.h"

namespace hostlayer::bench {

std::string indirect_load_loop(const std::string& file) {
  return fmt::format(R"(open "{0}":readonly use "{0}" read h,s,g,x
                        for  read r quit:r="***DONE***"  read v set @r=v
                        close "{0}")",
                     file);
}

std::string write_transfer_file(Environment& env, const std::string& file, int nodes) {
  std::string pairs;
  for (int i = 1; i <= nodes; ++i) pairs += fmt::format("^ABC({},\"key\")\nvalue of node {}\n", i, i);
  env.write(file, "Header\nTRANSFER\n^ABC(\nspare\n" + pairs + "***DONE***\nend\nend\n");
  return pairs;
}

double memory_growth(Environment& env, const std::string& file, const std::string& load,
                     const std::string& input) {
  const auto peak = [&](int nodes, const std::string& code) {
    write_transfer_file(env, file, nodes);
    return static_cast<double>(env.try_run("kill ^ABC " + code, input).peak_kilobytes);
  };
  const std::string store = "for i=1:1:nodes set ^ABC(i,\"key\")=\"value of node \"_i";
  const double loader_growth = peak(1'000'000, load) / peak(100'000, load);
  const double store_growth =
      peak(1'000'000, "set nodes=1000000 " + store) / peak(100'000, "set nodes=100000 " + store);
  return loader_growth / store_growth;
}

}  // namespace hostlayer::bench
