// %POSTMSG: requests and replies between processes through mailboxes.
//
// A server waits on the common mailbox of its queue type. Each record there is either "IIO|OIO", the
// client's request mailbox (where the server reads the message) and reply mailbox (where it writes the
// reply), which the client has made, or a one-way message that begins with "*". A "VT" session instead
// has a pair of its own.

#include "app/errors.h"
#include "hostops/messaging/open_mailboxes.h"

namespace hostlayer::postmsg {
namespace {

using namespace std::chrono_literals;

constexpr int64_t default_record_size = 2561;
constexpr auto reply_wait = 2s;
constexpr auto message_wait = 1s;
constexpr std::string_view null_device = "/dev/null";

int64_t record_size(int64_t given) { return given > 0 ? given : default_record_size; }

// Every mailbox of the transport is permanent.
bool open_permanent(m::Frame& m, const std::string& name, int64_t size) {
  return open_mailboxes::open(m, name, {.temporary = false, .block_size = static_cast<size_t>(size)});
}

// Whether the name is that of a mailbox other than the common one, on which the server listens.
bool names_another_mailbox(m::Frame& m, const std::string& name) {
  return !name.empty() && name != m.local("CIO").get();
}

bool open_mailbox(m::Frame& m, const std::string& name, int64_t size) {
  return names_another_mailbox(m, name) && open_permanent(m, name, size);
}

// Opens a mailbox that a request names, which may be any text: only a mailbox that the client has made
// opens, never one that the server itself listens on, and the server makes none. The name goes at once:
// the client has the mailbox open, and may make another of that name for its next request before this
// one is done.
bool open_client_mailbox(m::Frame& m, const std::string& name) {
  if (!names_another_mailbox(m, name) || !open_mailboxes::open(m, name, {.existing_only = true}))
    return false;
  open_mailboxes::remove_name(name);
  return true;
}

bool open_session_pair(m::Frame& m, const std::string& directory, int64_t size) {
  const auto terminal = m.local("TMID").find();
  const auto place = m.local("PH").find();
  if (!terminal || !place || terminal->empty() || place->empty()) return false;
  const std::string suffix = directory + "_" + *terminal + "_" + *place;
  m.local("IIO").set("MBX$IN_" + suffix);
  m.local("OIO").set("MBX$OUT_" + suffix);
  return open_mailbox(m, "MBX$IN_" + suffix, size) && open_mailbox(m, "MBX$OUT_" + suffix, size);
}

bool open_queue_type(m::Frame& m, const std::string& type, int64_t given_size) {
  const std::string directory = m.call("DIRID^BOXTOOLS");
  if (directory.empty()) return false;
  const int64_t size = record_size(given_size);
  if (type == "VT") return open_session_pair(m, directory, size);
  const std::string common = "MBX$" + type + "_COMMON_" + directory;
  m.local("CIO").set(common);
  return open_permanent(m, common, size);
}

void log_wait_error(m::Frame& m, const m::Error& error) {
  m.local("IM").set("");
  const m::Horolog now = m.now();
  m.global("PTMPHDS", now.day, now.seconds, m.special("$job")).set(error.status());
  app::log_runtime_error(m);
}

// Takes one request from the common mailbox and leaves the reply mailbox open for WRITE.
void take_request(m::Frame& m) {
  const m::Ref result = m.local("ER");
  result.set(0);
  const std::string common = m.local("CIO").value();
  const auto record = open_mailboxes::read(m, common);
  const m::Ref message = m.local("IM");
  if (!record || record->empty()) return message.set("");
  if (record->starts_with('*')) {
    message.set(*record);
    m.local("IIO").set("");
    m.local("OIO").set("");
    return;
  }
  const std::string request = m::piece(*record, "|", 1);
  const std::string reply = m::piece(*record, "|", 2);
  m.local("IIO").set(request);
  m.local("OIO").set(reply);
  if (!open_client_mailbox(m, request)) {
    message.set("");  // Nothing was read: the message of the request before is not this one's.
    return result.set(1);
  }
  message.set(open_mailboxes::read(m, request, message_wait).value_or(""));
  open_mailboxes::close_and_delete(request);
  if (!open_client_mailbox(m, reply)) return result.set(2);
}

void close_reply(m::Frame& m) {
  const m::Ref result = m.local("ER");
  if (m::is_true(result.get())) result.set(2);
  const std::string reply = m.local("OIO").value();
  if (reply != m.local("CIO").get()) open_mailboxes::close_and_delete(reply);
}

void write_reply(m::Frame& m) {
  const auto reply = m.local("OIO").find();
  if (!reply) return m.local("ER").set(1);
  const auto failure = app::attempt(m, [&] {
    // A reply mailbox that nobody empties costs one request, not the server.
    if (!open_mailboxes::write(m, *reply, m.local("OM").get(), reply_wait))
      throw std::runtime_error("The reply mailbox " + *reply + " is full");
  });
  if (failure) {
    app::log_runtime_error(m);
    m.local("ER").set(1);
  }
  close_reply(m);
}

// Later output of the session goes to the null device, not to the mailbox.
void use_null_device(m::Frame& m) {
  m.open(null_device);
  m.use(null_device);
}

void read_session(m::Frame& m) {
  m.local("IM").set(open_mailboxes::read(m, m.local("IIO").value()).value_or(""));
  use_null_device(m);
}

void write_session(m::Frame& m) {
  open_mailboxes::write(m, m.local("OIO").value(), m.local("OM").get());
  use_null_device(m);
}

void close_session(m::Frame& m) {
  for (const char* pair : {"IIO", "OIO"}) {
    const std::string name = m.local(pair).get();
    if (!name.empty()) open_mailboxes::close_and_delete(name);
  }
}

}  // namespace

M_ENTRY("OPENQT^%POSTMSG",
        [](m::Frame& m, const std::string& type, int64_t size) { return open_queue_type(m, type, size); });
// Ctrl-C is the operator's, and ends the wait for the caller to act on.
M_ENTRY("READ^%POSTMSG", [](m::Frame& m) {
  const auto error = app::attempt(
      m, [&] { take_request(m); }, "READER^%POSTMSG");
  if (!error) return;
  if (error->is("CTRAP") || error->is("CTRLC")) m.raise(*error);
  log_wait_error(m, *error);
});
M_ENTRY("WRITE^%POSTMSG", write_reply);
M_ENTRY("CLOSE^%POSTMSG", close_reply);
M_ENTRY("READVT^%POSTMSG", read_session);
M_ENTRY("WRITVT^%POSTMSG", write_session);
M_ENTRY("CLOSVT^%POSTMSG", close_session);

}  // namespace hostlayer::postmsg
