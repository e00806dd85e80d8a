// %BGSTART: runs an entry reference in a background job, a process of its own in the same environment,
// that takes over the caller's local variables.
//
// The parent writes a startup file for the runtime to run before the job, and a hand-over file with its
// variables, and issues JOB under the handshake lock JOBB(parent's $JOB). The job takes the lock, removes
// both files as it takes over, and releases it. The parent then knows from the files whether the job has
// come in, and removes them when it gives up on the job, so that a job that comes in late does not run.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::bgstart {

// Starts the job. `parameters` may hold "ERROR=file" and "OUTPUT=file", for the job's error output and
// standard output, each up to the "/" that begins the next qualifier ("/NAME=") or ends the string, so
// that a file may be given by its path; all else in it is ignored. Without `hand_over`, the job starts
// with no variables. True once the job has taken over; false, with all its files gone, when it has not.
// On the way, ER is set to 0 before the variables are written, and to 1 when they cannot be.
bool start_job(m::Frame& m, const std::string& reference, const std::string& parameters,
               bool hand_over = true);

}  // namespace hostlayer::bgstart
