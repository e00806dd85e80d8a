// Signals to processes, through the external-call library.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::hostops {

// Sends the signal, by default 2, to the process. An empty pid sends nothing. Nothing tells whether the
// process got it.
void send_signal(m::Frame& m, const std::string& pid, const std::string& signal = "");

}  // namespace hostlayer::hostops
