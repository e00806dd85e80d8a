// An environment to upgrade: its installed version, a directory of upgrade files, and in place of part
// 3 a routine that shows what the first two parts hand over.
#pragma once

#include "tests/support/test.h"

namespace hostlayer::test {

// Piece `number` of a "|" record, counted from 1.
inline std::string piece(const std::string& record, size_t number) {
  const std::vector<std::string> pieces = split(record, "|");
  return number <= pieces.size() ? pieces[number - 1] : "";
}

class UpgradeTest : public InEnvironment {
 protected:
  UpgradeTest() {
    env.set("STANDIN_WAIT_SCALE", "0");
    env.write("kit/V40.RO1", "");
    installed("3.6");
    env.add_routine("%MIGRAT2", R"(write !,"part 3: ",VNM," ",VER," ",RMSDIR," ",$get(RESTART),!
                                   zwrite ^UPGRADE
                                   quit)");
  }

  void installed(const std::string& version) {
    env.run(fmt::format(R"(kill ^CUVAR set ^CUVAR("%VN")="{}",^CUVAR("%LIBS")="SYSDEV")", version));
  }

  // The answers of a run with the upgrade files on disk in `directory`: the introduction, "files
  // loaded", their directory, the start screen, no "MGR", and part 2's load screen.
  static std::string from_disk(const std::string& directory) { return "\nY\n" + directory + "\n\nN\n\n"; }

  // The DCL texts that the run passed on, one a line.
  std::string dcl_texts() {
    const std::string log = env.value_of(R"($ztrnlnm("KAVU_SPOOL"))") + "/DCL.LOG";
    return file_exists(log) ? env.read(log) : "";
  }

  std::string upgrade_values() { return env.run("zwrite:$data(^UPGRADE) ^UPGRADE zwrite ^CUVAR(\"%VN\")"); }
};

}  // namespace hostlayer::test
