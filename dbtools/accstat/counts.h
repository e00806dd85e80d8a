// The global operations that the runtime counts for each region, in the columns of %ACCSTAT's report.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hostlayer::accstat {

struct Column {
  std::string_view counter;  // The counter's name in $VIEW("GVSTAT",region).
  std::string_view head;
};

inline constexpr std::array<Column, 7> columns{{{"SET", "Global Sets"},
                                                {"KIL", "Global Kills"},
                                                {"GET", "Global Reads"},
                                                {"ORD", "$Orders"},
                                                {"ZPR", "$ZPrevious"},
                                                {"DTA", "$Datas"},
                                                {"QRY", "$Queries"}}};

// One figure for each column.
using Counts = std::array<int64_t, columns.size()>;

// The counts of a statistics string such as "SET:12,KIL:0,GET:7", each found by its name wherever it
// stands. A counter that is not there counts 0.
Counts counts_of(std::string_view statistics);

Counts operator+(const Counts& left, const Counts& right);
Counts operator-(const Counts& left, const Counts& right);

}  // namespace hostlayer::accstat
