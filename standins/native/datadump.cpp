// Stand-in for %DATADUMP, the application's writer of global transfer files. Its specifications are those
// of %NODEWALK's stand-in; one that ends in "(" is the whole global, its top node too.

#include "dbtools/transfer_file.h"
#include "mframe/frame.h"
#include "standins/native/global_selection.h"

namespace hostlayer::standins {
namespace {

// A value is one line of the file, and the loaders read a reference line of so many characters. Writing a
// node that breaks either would cut it short or end its set where it stands, and the rest of the file
// with it.
void refuse_what_the_readers_would_lose(m::Frame& m, const std::string& reference, const std::string& value) {
  if (value.find('\n') != value.npos)
    m.raise("A transfer file cannot carry a value that holds a line feed: " + reference);
  if (reference.size() > transfer::longest_reference)
    m.raise(fmt::format("A transfer file cannot carry a reference longer than {} characters: {}",
                        transfer::longest_reference, reference));
}

void dump(m::Frame& m, const std::string& specification) {
  const std::string_view whole = specification.ends_with('(')
                                     ? std::string_view(specification).substr(0, specification.size() - 1)
                                     : std::string_view(specification);
  const std::optional<Selection> selection = parse_selection(whole);
  if (!selection) m.raise("Not a valid global specification: " + specification);
  m.write("%DATADUMP of ", specification, m::newline, "TRANSFER", m::newline, "^", specification, m::newline,
          m.now().text(), m::newline);
  for_each_node(m, *selection, [&](const m::Ref& node) {
    const std::string reference = node.name().text();
    const std::string value = node.value();
    refuse_what_the_readers_would_lose(m, reference, value);
    m.write(reference, m::newline, value, m::newline);
    return true;
  });
  m.write(transfer::end_of_set, m::newline);
}

}  // namespace

M_ENTRY("EXT^%DATADUMP", dump);
M_ENTRY("EXIT^%DATADUMP", [](m::Frame& m) { m.write("%DATADUMP end", m::newline, "END", m::newline); });

}  // namespace hostlayer::standins
