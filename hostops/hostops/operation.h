// What the host operations share: how a command runs and how its outcome is told.
#pragma once

#include <string>
#include <string_view>

#include "app/oslayer.h"
#include "base/command.h"
#include "mframe/frame.h"

namespace hostlayer::hostops {

// The result of an operation that tells only success: 0 for an exit status of 0, else 1.
constexpr int as_flag(int64_t status) { return status == 0 ? 0 : 1; }

inline int run_for_flag(m::Frame& m, const Command& command) { return as_flag(app::run_command(m, command)); }

// The text after the last "/"; all of it when there is none.
inline std::string last_path_part(std::string_view path) {
  return std::string(path.substr(path.rfind('/') + 1));
}

// Appends a location for rcp: "node:path" or a local path. Besides the local shell, the remote one reads
// the path of a remote location, so that is quoted once more.
Command& add_rcp_location(Command& command, std::string_view location);

// Calls a function of the external-call library with a node's name first and, last, a status that is set
// to 1 and not read afterwards.
template <typename... Values>
void call_outside(m::Frame& m, std::string_view function, const std::string& node, const Values&... values) {
  m.scope([&] {
    m.hide({"ERRNO"});
    m.local("ERRNO").set(1);
    m.run(fmt::format("&hostbridge.{}", function), node, values..., m::by_reference("ERRNO"));
  });
}

// The same, with the name of this node.
template <typename... Values>
void call_for_node(m::Frame& m, std::string_view function, const Values&... values) {
  call_outside(m, function, app::node_name(m), values...);
}

}  // namespace hostlayer::hostops
