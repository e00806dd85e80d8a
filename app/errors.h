// The application's ways with errors: the status pair ER and RM, the trap helper %ERRHOOK and the
// logger FAULTLOG.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

// Sets ER to 1 and RM to the message.
void report_failure(m::Frame& m, const std::string& message);
// Whether ER is true.
bool has_failed(m::Frame& m);

// Has %ERRHOOK trap errors to `label` ("ZT^%BATCHJB") for the rest of the entry. An error then ends the
// running body and enters the label at the entry's level, with the entry's NEWs still in force. Not for
// use inside a scope.
void trap_errors_to(m::Frame& m, std::string_view label);

// Frame::attempt() under a trap that %ERRHOOK installs, for a body that goes on after the error. A label
// of the routine's own, if one is given, is the line `goto failed^%MFRAME`.
[[nodiscard]] std::optional<m::Error> attempt(m::Frame& m, const m::Frame::Block& block,
                                              std::string_view label = m::Frame::trap_label);

// The application's word for the error in $ZSTATUS, such as "INTERRUPT" or "NOROUTINE".
std::string error_mnemonic(m::Frame& m);

// Logs the error in $ZSTATUS.
void log_runtime_error(m::Frame& m);
// Sets ER to 1 and ET to the key, and logs that.
void log_application_error(m::Frame& m, const std::string& key);

}  // namespace hostlayer::app
