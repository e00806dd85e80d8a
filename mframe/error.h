#pragma once

#include <stdexcept>
#include <string>

#include "base/text.h"

namespace hostlayer::m {

// An error of the runtime, trapped by Frame::attempt().
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& status) : std::runtime_error(status) {}

  // $ZSTATUS: "150373850,LABEL+1^ROUTINE,%GTM-E-UNDEF, Undefined local variable: X".
  std::string status() const { return what(); }
  // The status from its second piece on, which is what the tools show.
  std::string description() const { return after(what(), ","); }
  // The status from its third piece on.
  std::string message() const { return after(description(), ","); }
  // Whether this is, for example, "CTRAP" or "DIVZERO".
  bool is(const std::string& mnemonic) const { return contains(message(), "-" + mnemonic + ","); }
};

}  // namespace hostlayer::m
