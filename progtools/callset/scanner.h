// The routine references of a loaded source line, as the call closure finds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostlayer::callset {

// The names of the references ^NAME in the line's code, left to right, string literals included (that
// is how code names an entry that it runs later): a "^" after a letter, a digit, ",", "%", "$" or a
// blank, then a letter or "%" and the letters and digits that follow it, of which the runtime takes
// the first 31. A reference followed by "=" is a global that is set, and is left out, but for an extrinsic
// $$LABEL^NAME or $$^NAME, which is a call whatever follows it. The comment has none, and neither has a
// comment line. The names may repeat, and need not be routines that exist.
std::vector<std::string> routine_references(std::string_view line);

}  // namespace hostlayer::callset
