// A linker options file that lists object files under the directories that hold them. LINKLIST keeps
// the SRTNS objects' list in step with that directory: what exists there is listed there, and what
// is listed there but does not exist moves to the MRTNS objects' list.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hostlayer::linklist {

// The file as its three parts. The directory's text is written as it stands; names are upper case and
// end in ".OBJ".
struct OptionsFile {
  std::vector<std::string> head;  // The lines before the first directory line.
  std::map<std::string, std::set<std::string>> directories;
  std::vector<std::string> tail;  // From the first line that holds "KAV$".

  // The directory whose text holds `marker`; the last in order when several do.
  std::optional<std::string> directory_marked(const std::string& marker) const;
};

OptionsFile parse(const std::vector<std::string>& lines);
// The lines of the file, with each directory's names broken into lines of at most 75 characters.
std::vector<std::string> render(const OptionsFile& file);

struct Move {
  std::string name;
  std::string from;
  std::string to;
};

// Moves the names as the SRTNS directory says, in the order in which they are reported. Nothing when the
// file has no SRTNS directory. Throws std::runtime_error when a name must leave SRTNS for a directory
// that the file lacks; the file is then unchanged.
std::vector<Move> bring_in_step(OptionsFile& file, const std::function<bool(const std::string&)>& exists);

}  // namespace hostlayer::linklist
