// An environment in the middle of an upgrade to version 3.6 (V36), with a directory of upgrade files and
// the version's conversion programs, for running parts 3 and 4 from where part 2 hands over.
#pragma once

#include <initializer_list>
#include <utility>

#include "tests/support/test.h"

namespace hostlayer::test {

class UpgradeSteps : public InEnvironment {
 protected:
  using Nodes = std::initializer_list<std::pair<std::string, std::string>>;

  UpgradeSteps() {
    env.set("STANDIN_WAIT_SCALE", "0");
    env.write("kit/.keep", "");
    env.add_routine("XQV36", "set ^RAN(\"conversion\")=1");
    env.add_routine("DFMIGV36", "set ^RAN(\"dictionary\")=1");
    env.run(R"(set ^CUVAR("%VN")="3.5|Upgrade to version V36 in progress.|*1"
               set ^UPGRADE("OLDVER")=3.5,^UPGRADE("VER")=3.6,^UPGRADE("VNM")="V36",^UPGRADE("V36")="1,1")");
  }

  // The lines that set the chain's variables as part 1 leaves them, then `code`.
  std::string in_chain(const std::string& code, const std::string& mgr = "1") const {
    return fmt::format(R"(set RMSDIR="{}",VNM="V36",VER=3.6,%DIR="{}",MGR={},ER=0
                          set CNVPRE="XQV35BGN",CNVDRV="XQV36",YKLCNV="DFMIGV36"
                          {})",
                       env.path("kit"), env.home(), mgr, code);
  }

  // A global transfer file of one set, in kit/ under the version's name ("V36.GBL3").
  void write_global_file(const std::string& type, Nodes nodes) {
    std::string pairs;
    for (const auto& [reference, value] : nodes) pairs += reference + "\n" + value + "\n";
    env.write("kit/V36" + type, "Upgrade file\nTRA 3.6\nANY\nspare\n" + pairs + "***DONE***\nEnd\nEND\n");
  }

  // Records these steps as done, as an earlier pass would have.
  void done(std::initializer_list<std::string> steps) {
    std::string code;
    for (const std::string& step : steps) code += "set ^UPGRADE(" + step + ")=\"1,1|1,2\"\n";
    env.run(code);
  }

  std::string record(const std::string& step) { return env.value_of("$get(^UPGRADE(" + step + "))"); }
};

// Piece `number` of a "|" record, counted from 1.
inline std::string piece_of(const std::string& record, size_t number) {
  const std::vector<std::string> pieces = split(record, "|");
  return number <= pieces.size() ? pieces[number - 1] : "";
}

}  // namespace hostlayer::test
