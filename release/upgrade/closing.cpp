// The stages that close a run of the upgrade.

#include "release/upgrade/part4.h"

namespace hostlayer::release::upgrade {

std::span<const Stage> closing_stages() { return {}; }

}  // namespace hostlayer::release::upgrade
