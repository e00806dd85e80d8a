// The site's display masks, which INIT loads from ^DBCTL("SYS","DVFM") into process variables.
//
// A caller that passes no mask gets the one of its type: %MSKE for amounts ("$"), %MSKN numbers ("N"),
// %MSKD dates ("D"), %MSKC times ("C") and %MSKL logicals ("L"). %MON and %DAY hold the site's month and
// day names for a date mask that shows them.
#pragma once

#include <string>

#include "mframe/frame.h"

namespace hostlayer::fmtval {

// The name of the variable that holds the mask of the type.
std::string mask_variable(char type);

// The mask given; when that is empty, the process's mask of the type; when that is empty too, `fallback`.
std::string mask_or_setting(m::Frame& m, const std::string& given, char type,
                            const std::string& fallback = "");

// Sets the mask variables, and the name lists that the date mask needs. Appends "," and the name of each
// variable set to `list`, when that exists. A type without its node in ^DBCTL is the runtime's error.
void load_masks(m::Frame& m, const m::Ref& list);

// The name list of a date mask "ML", "MS", "DL" or "DS" in the site's family of names.
std::string site_names(m::Frame& m, const std::string& mask);

}  // namespace hostlayer::fmtval
