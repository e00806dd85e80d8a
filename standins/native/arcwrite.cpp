// Stand-in for %ARCWRITE, the routine archive writer: its line formatter.

#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

std::string archive_form(std::string_view line) {
  std::string shown;
  for (const char c : line) {
    if (c != '\t') {
      shown += c;
      continue;
    }
    do shown += ' ';
    while (shown.size() % 8 != 0);
  }
  return shown;
}

}  // namespace

M_ENTRY("FORMAT^%ARCWRITE", archive_form);

}  // namespace hostlayer::standins
