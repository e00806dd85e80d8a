#include "mframe/entry.h"

#include <unordered_map>

namespace hostlayer::m {
namespace {

auto& registry() {
  // Never destroyed: the runtime may end the process while an entry is running.
  static auto& entries = *new std::unordered_map<std::string_view, const Entry*>(1024);
  return entries;
}

}  // namespace

void Entry::enroll(std::string_view name) const { registry().emplace(name, this); }

const Entry* Entry::find(std::string_view name) {
  // A loop calls the same entry over and over, and comparing its name costs less than hashing it.
  static std::pair<std::string_view, const Entry*> last;
  if (name == last.first) return last.second;
  const auto found = registry().find(name);
  if (found == registry().end()) return nullptr;
  last = *found;
  return found->second;
}

std::vector<std::string_view> Entry::names() {
  std::vector<std::string_view> names;
  for (const auto& [name, entry] : registry()) names.push_back(name);
  return names;
}

}  // namespace hostlayer::m
