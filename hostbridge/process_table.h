// The table of the installation's M processes, which the process functions keep between calls.
#pragma once

#include <sys/types.h>

#include <array>
#include <span>

#include "hostbridge/hostbridge.h"

namespace hostbridge {

class ProcessTable {
 public:
  static constexpr size_t size = 32;

  // Lists afresh the processes that run the runtime at $RELEASE_DIR/krx_dist/mumps. Where more run than the
  // table holds, the first are kept, and `wanted` among them. Returns 0, or the error number when the
  // listing cannot be made, which leaves the table empty.
  int refill(pid_t wanted);

  // The filled records come first; the first free one (pid 0) ends them.
  std::span<const PROCESSDATA, size> records() const { return records_; }
  const PROCESSDATA* find(pid_t pid) const;

 private:
  std::array<PROCESSDATA, size> records_{};
};

// The process's own table, which lives as long as the process.
ProcessTable& process_table();

}  // namespace hostbridge
