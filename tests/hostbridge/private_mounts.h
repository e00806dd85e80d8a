// Runs an M process that sees files of the test's in place of the system's, in a mount namespace of its
// own. It takes root, so a test skips where that cannot be had.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/environment.h"

namespace hostlayer::test {

// Whether the tests may make mount namespaces here.
bool can_mount_privately(Environment& env);

// `command` with each system file (a key) replaced by the environment's file (its value). Where a system
// file does not exist, its directory becomes an empty one of its own first.
Launch with_private_mounts(Environment& env, const std::map<std::string, std::string>& files,
                           std::vector<std::string> command);

}  // namespace hostlayer::test
