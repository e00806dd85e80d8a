#include "hostops/messaging/open_mailboxes.h"

#include <poll.h>

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "mframe/wait.h"

namespace hostlayer::open_mailboxes {
namespace {

// Mailboxes are the owner's alone unless the site's protection, in octal, allows more.
constexpr mode_t owner_only = 0600;
constexpr const char* protection_setting = "KAVU_MBXPROT";

mode_t protection() {
  const char* setting = std::getenv(protection_setting);
  if (setting == nullptr || *setting == '\0') return owner_only;
  char* end = nullptr;
  const long mode = std::strtol(setting, &end, 8);
  return *end == '\0' && mode >= 0 && mode <= 0666 ? static_cast<mode_t>(mode) : owner_only;
}

// The per-user and system-wide limits, which other processes may soon give back.
bool is_shortage(const std::error_code& code) {
  return code == std::errc::too_many_files_open || code == std::errc::too_many_files_open_in_system ||
         code == std::errc::no_space_on_device || code == std::errc::not_enough_memory;
}
constexpr std::chrono::milliseconds retry_pause{50};

struct Registry {
  std::map<std::string, Mailbox> open;
  std::set<std::string> temporary;  // Made by this process, to be removed when it ends.
  std::set<std::string> removed;    // Open, but no longer under their names.

  ~Registry() {
    for (const std::string& name : temporary) Mailbox::remove(name);
  }
};

Registry& registry() {
  static Registry mailboxes;
  return mailboxes;
}

Mailbox& opened(const std::string& name) {
  const auto found = registry().open.find(name);
  if (found == registry().open.end()) throw std::runtime_error("The mailbox " + name + " is not open");
  return found->second;
}

// The wait, counted down over its rounds.
class Countdown {
 public:
  explicit Countdown(Wait wait) {
    if (wait) end_ = std::chrono::steady_clock::now() + *wait;
  }
  Wait left() const {
    if (!end_) return std::nullopt;
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(*end_ - std::chrono::steady_clock::now());
    return std::max(rest, std::chrono::milliseconds(0));
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> end_;
};

}  // namespace

bool open(m::Frame& m, const std::string& name, const Kind& kind) {
  // What is open under a name that this process has taken off is no longer that mailbox.
  if (registry().removed.erase(name)) registry().open.erase(name);
  if (is_open(name)) return true;
  const auto deadline = std::chrono::steady_clock::now() + open_wait;
  for (;;) {
    try {
      Mailbox mailbox = kind.existing_only ? Mailbox::open_existing(name)
                                           : Mailbox::open(name, kind.block_size, protection());
      if (kind.temporary && mailbox.made()) registry().temporary.insert(name);
      registry().open.emplace(name, std::move(mailbox));
      return true;
    } catch (const std::system_error& error) {
      if (!is_shortage(error.code()) || std::chrono::steady_clock::now() >= deadline) return false;
    } catch (const std::invalid_argument&) {
      return false;
    }
    m.hang(retry_pause);
  }
}

bool is_open(const std::string& name) { return registry().open.contains(name); }

void close_and_delete(const std::string& name) {
  const auto found = registry().open.find(name);
  if (found == registry().open.end()) return;
  if (!registry().removed.erase(name)) Mailbox::remove(name);
  registry().temporary.erase(name);
  registry().open.erase(found);
}

void remove_name(const std::string& name) {
  if (!is_open(name) || !registry().removed.insert(name).second) return;
  Mailbox::remove(name);
  registry().temporary.erase(name);
}

// Each round looks the mailbox up again, since M may have closed it while the process waited.
bool write(m::Frame& m, const std::string& name, std::string_view record, Wait wait) {
  const Countdown countdown(wait);
  while (!opened(name).try_send(record))
    if (!m::wait_until_ready(m, opened(name).descriptor(), POLLOUT, countdown.left())) return false;
  return true;
}

std::optional<std::string> read(m::Frame& m, const std::string& name, Wait wait) {
  const Countdown countdown(wait);
  for (;;) {
    if (auto record = opened(name).try_receive()) return record;
    if (!m::wait_until_ready(m, opened(name).descriptor(), POLLIN, countdown.left())) return std::nullopt;
  }
}

}  // namespace hostlayer::open_mailboxes
