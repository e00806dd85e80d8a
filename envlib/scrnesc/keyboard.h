// The keyboard of the VT220-class terminal: which escape sequence each logical key sends, what the keys
// are called and what is printed on them, and the legends of keys on the bottom row.
//
// Each table is one string of fields delimited by "|", in pairs:
//   map           mnemonic | suffix        "CUU|[A|..."   The suffix is the key's sequence after ESC, or
//                                                         the code of the control key that ends a read;
//                                                         a leading "*" means after the ALT key.
//   descriptions  mnemonic | description   "CUU|Up_Arrow|..."
//   caps          key cap | suffix         " ^ |[A|...||"  It ends with an empty pair.
// A site may replace the map with a node ^DBCTL("SYS","%KBUIM",option) in the same form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostlayer::scrnesc {

struct KeyTables {
  std::string map;
  std::string descriptions;
  std::string caps;
};

const KeyTables& built_in_keys();

// The pairs of a map, from the first up to the first empty suffix: suffix, then mnemonic.
std::vector<std::pair<std::string, std::string>> key_codes(std::string_view map);

// The legend of one key, from a mnemonic and a description joined by "|": "[F11]=Escape" for "ESC|". The
// description comes from the table when it is empty, and is left out when it is the key cap. A mnemonic
// or a suffix is looked up as text, at its first occurrence in the table, even inside another field.
std::string key_legend(const KeyTables& tables, std::string_view key_and_description);

// The keys' legends on one line of the bottom row, from column `first` to column `last`, in reverse
// video; with `bare`, only the text, padded or cut to that width.
struct LegendLine {
  std::string prefix;
  int64_t first = 1;
  int64_t last = 80;
  bool bare = false;
};
std::string legend_line(const std::vector<std::string>& keys, const LegendLine& line);

}  // namespace hostlayer::scrnesc
