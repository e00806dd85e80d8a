// Outside programs that the host operations run, replaced by ones that record how they were called.
#pragma once

#include "tests/support/test.h"

namespace hostlayer::test {

// Puts a program first on PATH that appends a line to `calls` for each call: its name and each argument
// in brackets, then its input, each line after "< ". It exits with `status`.
inline void add_recorder(Environment& env, const std::string& name, int status = 0,
                         bool reads_input = false) {
  env.add_program(name, fmt::format(R"({{
  printf '%s' "${{0##*/}}"
  for word; do printf ' [%s]' "$word"; done
  echo
  {}
}} >>"$TEST_ENVIRONMENT/calls"
exit {})",
                                    reads_input ? "sed 's/^/< /'" : "", status));
}

inline std::string recorded_calls(const Environment& env) {
  return env.has("calls") ? env.read("calls") : "";
}

// Values that would do harm if the shell took them for anything but one word.
inline const std::vector<std::string> hostile_values{"a b",         "it's",         "say \"x\"",
                                                     "a;touch hit", "a|touch hit",  "$(touch hit)",
                                                     "`touch hit`", "a\ntouch hit", "-rf"};

}  // namespace hostlayer::test
