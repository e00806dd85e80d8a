// The message transport: its begin and end of day, its managers, their control commands, and failover.

#include "app/oslayer.h"
#include "envlib/scrnesc/sequences.h"
#include "hostops/hostops/operation.h"

namespace hostlayer::hostops {
namespace {

constexpr int status_row = 24;

int begin_day(m::Frame& m, const std::string& directory, const std::string& date) {
  call_for_node(m, "zorbod", directory, date);
  return 0;
}

int end_day(m::Frame& m, const std::string& directory, const std::string& host_directory,
            const std::string& user) {
  m.local("ER").set(0);
  call_for_node(m, "zoreod", directory, user, directory, host_directory);
  return 0;
}

// The command is the manager's own, and runs as it stands. Its status is read as the callers always have:
// success is even.
int start_manager(m::Frame& m, const std::string& command) {
  return app::run_command(m, Command(command)) % 2 == 0 ? 1 : 0;
}

// A status reply has three fields; shorter ones get the missing separators in front.
std::string as_status_reply(m::Frame& m, const std::string& reply) {
  const std::string separator = m.call("FS^WIRETOOL");
  if (separator.empty()) return reply;
  const size_t fields = split(reply, separator).size();
  if (fields >= 3) return reply;
  return (fields == 1 ? separator + separator : separator) + reply;
}

std::string exchange_message(m::Frame& m, const std::string& command, const std::string& parameters,
                             const std::string& manager) {
  m.write(scrnesc::cursor_to(1, status_row), scrnesc::erase_line(), m.call("^TEXTCAT", 4304, manager));
  const std::string status = m.call("ZORCNTRL^%CHANCTL", command, parameters, m::by_reference("RM"), manager);
  if (command == "CLSTAT") m.local("RM").set(as_status_reply(m, m.local("RM").get()));
  return status;
}

// The script is the site's own command, and runs as it stands.
int64_t fail_over(m::Frame& m, const std::string& script, const std::string& settings,
                  const std::string& wait) {
  Command command(script);
  return app::run_command(m, command.word(settings).word(wait));
}

}  // namespace

M_ENTRY("ZORBOD^%HOSTOPS", begin_day);
M_ENTRY("ZOREOD^%HOSTOPS", end_day);
M_ENTRY("ZORSTART^%HOSTOPS", start_manager);
M_ENTRY("EXCHMSG^%HOSTOPS", exchange_message);
M_ENTRY("FAILOVER^%HOSTOPS", fail_over);

}  // namespace hostlayer::hostops
