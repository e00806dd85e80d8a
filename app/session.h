// The application's name for the current environment, and its display forms of dates and times.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

// Sets %DIR to the name of the current environment, and returns it.
std::string current_environment(m::Frame& m);

// A day number, or a whole $HOROLOG.
std::string date_text(m::Frame& m, const m::Value& day);
// Seconds after midnight. Leaves them in %TN and the text in %TS.
std::string time_text(m::Frame& m, const m::Value& seconds);
// Sets %TIM to the time now, and returns it.
std::string current_time_text(m::Frame& m);
void write_current_time(m::Frame& m);

}  // namespace hostlayer::app
