// %BATCHJB: the batch queue's jobs. A submitted job records itself in ^QUECTRL(event,batch,job), waits
// for its start offset and enters the batch engine BATCHENG.
//
// Control record, "|"-delimited: 1 the job's process id, 2 the batch's frequency, 3 and 4 the day and the
// seconds of the recording, 5 the batch's start offset in minutes, 6 the batch's start time (seconds
// of that day, past 86400 after midnight), 7 the job's offset in minutes (JOBOFF), 8 the job's start
// time, when it has an offset.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::batchjob {

struct Submission {
  std::string batch;
  std::string job;      // False for the whole batch.
  std::string version;  // 1: the job keeps its control record; above 1: the batch engine does.
};

// Records the job, taking EVENT and JOBOFF from the entry's variables, and returns the seconds to wait.
// Nothing when version 1 finds no definition of the batch in ^QUEUE.
std::optional<std::string> record_job(m::Frame& m, const Submission& submission);

}  // namespace hostlayer::batchjob
