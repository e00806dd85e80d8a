#pragma once

namespace hostlayer::m {

// With no error trap set, the runtime ends the process on an error without a word. After this call the
// error's text goes to standard error first. Unlike a trap, that changes nothing that M code can see.
void report_untrapped_error_at_exit();

}  // namespace hostlayer::m
