// What the benchmarks of the transfer-file loaders share.
#pragma once

#include <string>

#include "bench/bench.h"

namespace hostlayer::bench {

// The M loop that a loader is measured against: READ and SET by indirection, over one set of the file.
std::string indirect_load_loop(const std::string& file);

// Writes one set of `nodes` nodes ^ABC(i,"key") as the transfer file, and returns the pairs.
std::string write_transfer_file(Environment& env, const std::string& file, int nodes);

// How much more the peak memory of `load` grows from 100,000 nodes to 1,000,000 than that of a process
// that stores the same nodes with SET: the database's buffers are shared memory that every process
// counts as its own as it touches them.
double memory_growth(Environment& env, const std::string& file, const std::string& load,
                     const std::string& input = "");

}  // namespace hostlayer::bench
