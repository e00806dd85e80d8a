// The probe that %HITMAP puts into each executable line of a routine, which calls its recorder with the
// line's position.
#pragma once

#include <string>
#include <string_view>

namespace hostlayer::hitmap {

// s %ztrz=$$SV^%HITMAP("key",$ZPOS) , with one blank behind. The key is an M string literal.
std::string probe(std::string_view key);

// A line as %SRCREAD loads it, with the probe in front of its code. Comment lines stay as they are; a
// label line always gets one, and so does a line of a dotted block, after its dots.
std::string instrumented(std::string_view loaded_line, std::string_view key);

// The text of an instrumented line as a report shows it: without the first probe of the key, and with
// blanks for TABs.
std::string shown(std::string_view line, std::string_view key);

}  // namespace hostlayer::hitmap
