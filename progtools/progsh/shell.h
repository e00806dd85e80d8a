// The shell's loop between its M labels: each prompt, the commands of the line, and the trapped errors.
#pragma once

#include <cstdint>

#include "mframe/frame.h"
#include "progtools/progsh/command_line.h"

namespace hostlayer::progsh {

// Runs the shell's commands at the front of the line, in their fixed order, each time from the first.
// Returns how many ran.
int dispatch(m::Frame& m, CommandLine& line);

// Prompts until a line comes, runs its commands and leaves the rest in zzz, to be run at `level`, where
// errors are trapped too. False when the programmer ended the shell.
bool next_line(m::Frame& m, int64_t level);

// Reports the error that the loop trapped. Returns to end the shell, else goes back to the loop.
void report_trapped_error(m::Frame& m);

}  // namespace hostlayer::progsh
