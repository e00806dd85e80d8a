// Stand-in for %SQLLINK, the application's link to its relational database. A connection is the data
// source that the line DSN=name of the ini file names.

#include "base/files.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

// Sets index to the data source and returns 0; returns 1 with the reason in RM when there is none.
int connect(m::Frame& m, const std::string& ini_path) {
  const std::optional<std::string> ini = read_file(ini_path);
  if (!ini) {
    m.local("RM").set("Cannot open " + ini_path);
    return 1;
  }
  std::string source;
  for (const std::string& line : split_lines(*ini))
    if (line.starts_with("DSN=")) source = line.substr(4);
  if (source.empty()) {
    m.local("RM").set("No data source in " + ini_path);
    return 1;
  }
  m.local("index").set(source);
  return 0;
}

}  // namespace

M_ENTRY("DBCNCT^%SQLLINK", connect);

}  // namespace hostlayer::standins
