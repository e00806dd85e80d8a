// What %PSWATCH shows of a process: the operating system's figures, one line of `ps` for each reading.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hostlayer::pswatch {

// A value on the monitor's screen. The screen's field is "@" and the variable's name.
struct Field {
  std::string_view variable;
  int width = 0;        // Right-justified in that many columns; 0 for as it stands.
  bool redrawn = true;  // Whether a change is drawn at once; the others wait for the next painting.
};

// In the order of the columns of reading_columns, then the command and the clock's two.
inline constexpr std::array<Field, 15> fields{{{"PID", 10},
                                               {"TTY", 0, false},
                                               {"STATE", 10},
                                               {"CPUTIME", 0},
                                               {"PGIN", 10},
                                               {"SIZE", 10},
                                               {"RSS", 10},
                                               {"LIM", 21},
                                               {"TSIZ", 10},
                                               {"TRS", 10},
                                               {"CPUPRCNT", 10},
                                               {"MEMPRCNT", 10},
                                               {"COMMAND", 0, false},
                                               {"DATE", 8},
                                               {"TIME", 10}}};
inline constexpr size_t command_field = 12, date_field = 13, time_field = 14;
inline constexpr size_t longest_command = 60;

// The `ps -o` list for the figures, each one word, and the command's words last.
inline constexpr std::string_view reading_columns =
    "pid,tty,stat,time,pagein,vsz,rss,lim,tsiz,trs,%cpu,%mem,args";

// The values of the fields, as texts.
using Reading = std::array<std::string, fields.size()>;

// Every figure 0, and no command or time.
Reading empty_reading();

// The figures of a line that `ps -o` wrote with reading_columns, and its command without blanks, cut short.
void read_figures(std::string_view line, Reading& reading);

// The user and the process of a line of `ps -ef`.
struct Listed {
  std::string user;
  std::string pid;
};
std::optional<Listed> read_listed(std::string_view line);

}  // namespace hostlayer::pswatch
