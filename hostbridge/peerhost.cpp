// Where the user of the session's terminal is connected from, after the login records.

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>
#include <utmp.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/text.h"
#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"

namespace {

// $TTY, else the terminal on standard input.
std::optional<std::string> terminal_path() {
  if (const char* tty = std::getenv("TTY"); tty != nullptr && *tty != '\0') return tty;
  if (const char* name = ::ttyname(STDIN_FILENO)) return name;
  return std::nullopt;
}

// The remote host of the terminal's login record; empty when it has none, or no record.
std::string remote_host(const std::string& terminal) {
  std::string_view line = terminal;
  hostlayer::take_prefix(line, "/dev/");
  utmp wanted{};
  if (line.empty() || line.size() > sizeof wanted.ut_line) return "";
  std::memcpy(wanted.ut_line, line.data(), line.size());
  ::setutent();
  const utmp* record = ::getutline(&wanted);
  std::string host = record == nullptr
                         ? ""
                         : std::string(record->ut_host, ::strnlen(record->ut_host, sizeof record->ut_host));
  ::endutent();
  return host;
}

// The host's address: the text itself where it is numeric already, else what the host database has for the
// name or, failing that, for its short name.
std::optional<std::string> address_of(std::string host) {
  const size_t start = host.find_first_not_of('.');
  const std::string_view first_part =
      start == host.npos ? "" : std::string_view(host).substr(start, host.find('.', start) - start);
  if (first_part.empty() || hostlayer::is_digits(first_part)) return host;
  if (const char* address = gethostIP(host.data())) return address;
  char* short_name = gethostSN(host.data());
  if (*short_name == '\0') return std::nullopt;
  if (const char* address = gethostIP(short_name)) return address;
  return std::nullopt;
}

}  // namespace

extern "C" {

// A short name that does not fit is given as empty, since a name cut short could be another host's.
char* gethostSN(char* hostname) {
  static char short_name[24];
  const size_t length = std::strcspn(hostname, ".");
  if (length >= sizeof short_name) {
    short_name[0] = '\0';
  } else {
    std::memcpy(short_name, hostname, length);
    short_name[length] = '\0';
  }
  return short_name;
}

char* gethostIP(char* hostname) {
  const hostent* host = ::gethostbyname(hostname);
  if (host == nullptr || host->h_addrtype != AF_INET || host->h_addr_list[0] == nullptr) return nullptr;
  in_addr address;
  std::memcpy(&address, host->h_addr_list[0], sizeof address);
  return ::inet_ntoa(address);
}

void peerhost(int, STR_DESCRIPTOR* tty, SLONG* rc) {
  hostbridge::Output output(tty);
  output.clear();
  hostbridge::set(rc, 0);
  try {
    const auto terminal = terminal_path();
    if (!terminal) return;
    const std::string host = remote_host(*terminal);
    const auto address = host.empty() ? std::nullopt : address_of(host);
    if (output.put(address.value_or(*terminal))) hostbridge::set(rc, 1);
  } catch (...) {
    output.clear();
  }
}

}  // extern "C"
