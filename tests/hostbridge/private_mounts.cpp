#include "tests/hostbridge/private_mounts.h"

#include "base/command.h"

namespace hostlayer::test {

bool can_mount_privately(Environment& env) {
  return env.shell("unshare --mount --propagation private mount -t tmpfs none /mnt").status == 0;
}

Launch with_private_mounts(Environment& env, const std::map<std::string, std::string>& files,
                           std::vector<std::string> command) {
  Command mounts("set -e;");
  for (const auto& [system, ours] : files) {
    const std::string directory = system.substr(0, system.rfind('/'));
    mounts.add(" if [ ! -e").path(system).add(" ]; then mount -t tmpfs none").path(directory);
    mounts.add("; :").output_to(system).add("; fi;");
    mounts.add(" mount --bind").path(env.path(ours)).path(system).add(";");
  }
  mounts.add(" exec \"$@\"");
  command.insert(command.begin(),
                 {"unshare", "--mount", "--propagation", "private", "/bin/sh", "-c", mounts.text(), "sh"});
  return env.launch(command);
}

}  // namespace hostlayer::test
