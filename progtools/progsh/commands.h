// The shell's own commands. Each takes the line when it starts with the command's word: it then does
// the command, removes what it consumed and returns true. Otherwise it leaves the line and returns false.
//
// They work in the programmer's variables, so what they need of M they ask without variables of their
// own; only the device routine's variables are kept from the programmer's (OUTPUT).
#pragma once

#include "mframe/frame.h"
#include "progtools/progsh/command_line.h"

namespace hostlayer::progsh {

using Handler = bool (*)(m::Frame&, CommandLine&);

// Variables and dates.
bool ask(m::Frame& m, CommandLine& line);        // ASK name
bool date(m::Frame& m, CommandLine& line);       // DATE [expression]
bool hide(m::Frame& m, CommandLine& line);       // HIDE [names | -]
bool show(m::Frame& m, CommandLine& line);       // SHOW names
bool write_all(m::Frame& m, CommandLine& line);  // W
bool examine(m::Frame& m, CommandLine& line);    // EXAMINE wildcards
bool find(m::Frame& m, CommandLine& line);       // FIND wildcard

// Routines.
bool edit(m::Frame& m, CommandLine& line);               // EDIT [routine]
bool link(m::Frame& m, CommandLine& line);               // LINK, ZLINK [routine]
bool load(m::Frame& m, CommandLine& line);               // LOAD, ZLOAD [routine]
bool count_lines(m::Frame& m, CommandLine& line);        // LC, LT, CE [routine]
bool print(m::Frame& m, CommandLine& line);              // PRINT, ZPRINT range
bool find_in_routine(m::Frame& m, CommandLine& line);    // RFIND wildcard
bool functions(m::Frame& m, CommandLine& line);          // FUNCTION wildcards
bool routine_directory(m::Frame& m, CommandLine& line);  // RD [patterns]

// The shell and the terminal.
bool help(m::Frame& m, CommandLine& line);          // HELP
bool output(m::Frame& m, CommandLine& line);        // OUTPUT [device]
bool trap(m::Frame& m, CommandLine& line);          // TRAP [code | 0 | 1]
bool host_command(m::Frame& m, CommandLine& line);  // $ [command]
bool screen_width(m::Frame& m, CommandLine& line);  // SW [80 | 132]

}  // namespace hostlayer::progsh
