// %MSGAPI: the error numbers of the message-transport package tmq as status names and messages. M makes
// the package's calls; this turns what they give into the result and RM, and refuses at the start a
// maximum message size that the entries' buffers cannot carry.

#include <array>
#include <cerrno>
#include <map>

#include "mframe/frame.h"

namespace hostlayer::transport_status {
namespace {

struct Status {
  const char* name;
  const char* message;
};

// By entry, the meaning of the error numbers -1 to -4, and whether any other number is ignored.
struct Conditions {
  std::array<Status, 4> negative;
  bool ignores_system_errors = false;
};

constexpr Status not_initialised{"TQ_NOSCHINIT", "Scheduler initialization not run"};
constexpr Status timed_out{"TQ_TIMEOUT", "Timeout"};
constexpr Status not_connected{"TQ_NOCONNECT", "Thread connect has not been done"};

const std::map<std::string, Conditions, std::less<>> conditions{
    {"SCINIT", {{{{"TQ_ISINIT", "Scheduler initialization already run"}}}}},
    {"SCSNDMSG", {{{not_initialised, timed_out, {"TQ_SHUTDOWN", "Shutdown mode is active"}}}}},
    {"SCSHTDWN", {{{not_initialised}}, true}},
    {"SCGETMSG",
     {{{not_initialised,
        timed_out,
        {"TQ_GETDONE", "All reply messages have been received"},
        {"TQ_NOSHUTDWN", "Shutdown mode is not active"}}}}},
    {"SCSTAT", {{{not_initialised}}, true}},
    {"SCBUFDAT", {{{not_initialised}}, true}},
    {"SCCLOSE", {{}, true}},
    {"THCNNCT",
     {{{{"TQ_ISCONNECT", "Thread has already connected"},
        {"TQ_NOREGBUFS", "No registration buffers are available"}}}}},
    {"THGETMSG",
     {{{not_connected,
        {"TQ_NOMSGS1", "No messages, in shutdown status"},
        {"TQ_NOMSGS0", "No messages, not in shutdown status"},
        {"TQ_NOREPLY", "Did not reply to last message retrieved"}}}}},
    {"THREPLY", {{{not_connected, {"TQ_NOMSG", "Did not retrieve message"}}}}},
    {"THCLOSE", {{{not_connected}}, true}},
};

// "" for success; else the status name, with its message in RM.
std::string result_of(m::Frame& m, const std::string& entry, int64_t number) {
  if (number == 0) return "";
  const Conditions& known = conditions.at(entry);
  if (number < 0 && number >= -4) {
    const Status& status = known.negative[static_cast<size_t>(-number - 1)];
    if (status.name != nullptr) {
      m.local("RM").set(status.message);
      return status.name;
    }
  }
  if (known.ignores_system_errors) return "";
  m.local("RM").set(fmt::format("({}) {}", number, m.intrinsic("$zmessage", number)));
  return "TQ_OSERR";
}

// SCINIT: the error number for a maximum message size that the entries' buffers do not carry, since a
// longer message or reply would reach its caller cut to the buffer; 0 for one that they carry.
int64_t oversize(int64_t maximum, int64_t longest) { return maximum > longest ? EMSGSIZE : 0; }

}  // namespace

M_ENTRY("result^%MSGAPI", result_of);
M_ENTRY("oversize^%MSGAPI", oversize);

}  // namespace hostlayer::transport_status
