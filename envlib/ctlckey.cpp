// %CTLCKEY: whether Ctrl-C is enabled on the principal device.

#include <algorithm>

#include "mframe/frame.h"

namespace hostlayer::ctlckey {
namespace {

// The runtime lists a terminal whose Ctrl-C is off with one of these words.
bool says_disabled(const std::vector<std::string>& words) {
  return std::ranges::any_of(words,
                             [](const std::string& word) { return word == "NOCE" || word == "NOCENE"; });
}

// "1|" and $ZTRAP, or "0" when the device list shows the principal device with Ctrl-C off, or not at all.
std::string status(m::Frame& m) {
  const std::string principal = m.special("$principal");
  m.hide({"devices"});
  const m::Ref devices = m.local("devices");
  m.zshow("D", devices);
  for (const auto& [number, line] : devices("D").children()) {
    const std::vector<std::string> words = split(line.value(), " ");
    if (words.front() == principal && !says_disabled(words)) return "1|" + m.special("$ztrap");
  }
  return "0";
}

}  // namespace

M_ENTRY("^%CTLCKEY", status);

}  // namespace hostlayer::ctlckey
