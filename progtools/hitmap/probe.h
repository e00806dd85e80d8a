// The probe that %HITMAP puts into each executable line of a routine, and the flags of a recording that
// it reads.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::hitmap {

// ^%hitmap(key) of a recording: trace|count|stop.
std::string flags(bool trace, bool count, std::string_view stop);

// The probe, with one blank behind; the key is an M string literal in it. It runs for every line, so a
// recording that only counts, the usual one, is kept by the probe itself: it reads the flags and adds
// one to the line's count, in two global references, and then makes the reference that was last before
// it the last again. For the other recordings, or none, it calls $$SV^%HITMAP. Its one variable is
// %ztrz, which it leaves "", and it leaves $TEST alone.
std::string probe(std::string_view key);

// A line as %SRCREAD loads it, with the probe in front of its code. Comment lines stay as they are; a
// label line gets one, unless what follows the label is a ";;" data comment, and so does a line of a
// dotted block, after its dots.
std::string instrumented(std::string_view loaded_line, std::string_view key);

// The text of an instrumented line as a report shows it: without the first probe of the key, and with
// blanks for TABs.
std::string shown(std::string_view line, std::string_view key);

}  // namespace hostlayer::hitmap
