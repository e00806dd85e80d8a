#include "dbtools/accstat/counts.h"

#include <algorithm>
#include <functional>
#include <string>

#include "base/text.h"
#include "mframe/value.h"

namespace hostlayer::accstat {
namespace {

Counts combined(const Counts& left, const Counts& right, auto operation) {
  Counts result;
  std::ranges::transform(left, right, result.begin(), operation);
  return result;
}

}  // namespace

Counts counts_of(std::string_view statistics) {
  Counts counts{};
  for (const std::string& item : split(statistics, ",")) {
    const std::string name = before(item, ":");
    const auto column = std::ranges::find(columns, name, &Column::counter);
    if (column != columns.end()) counts[column - columns.begin()] = m::as_integer(after(item, ":"));
  }
  return counts;
}

Counts operator+(const Counts& left, const Counts& right) { return combined(left, right, std::plus{}); }

Counts operator-(const Counts& left, const Counts& right) { return combined(left, right, std::minus{}); }

}  // namespace hostlayer::accstat
