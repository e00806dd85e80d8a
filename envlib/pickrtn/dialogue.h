// The selector's dialogue at the current device: patterns, "?" for help or the selection, "@file" for
// a file of patterns. An empty answer, Ctrl-Z or the end of a pattern file ends it.
#pragma once

#include <string>

#include "envlib/pickrtn/selector.h"

namespace hostlayer::pickrtn {

struct Dialogue {
  std::string prompt = "Routine:  ";
  bool reads_files = true;  // Whether "@" names a pattern file.
};

// Sets the count on top of the selection at the end.
void converse(m::Frame& m, Run& run, const Dialogue& dialogue = {});

// The same under the selector's own traps. Ctrl-C abandons what is under way and asks again; any other
// error is shown and ends the dialogue, with the last answer on top of the selection. Either way, Ctrl-C
// trapping is off at the principal device afterwards.
void converse_with_traps(m::Frame& m, Run& run, const Dialogue& dialogue = {});

// The "Total of" line that follows a listing.
void write_total(m::Frame& m, const Run& run);

}  // namespace hostlayer::pickrtn
