#include "hostops/messaging/mailbox.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <limits.h>
#include <mqueue.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/files.h"
#include "base/text.h"

namespace hostlayer {
namespace {

// The per-user limit on what queues may hold is small by default, so a mailbox holds only a few records;
// a writer waits for room.
constexpr size_t budget_bytes = 16 * 1024;
constexpr long most_records = 8;

long system_limit(const char* file, long fallback) {
  const auto text = read_file(std::string("/proc/sys/fs/mqueue/") + file);
  return text && is_digits(trim(*text, " \n")) ? std::stol(*text) : fallback;
}

bool is_name(std::string_view name) {
  return !name.empty() && name.size() < NAME_MAX && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

std::string queue_name(const std::string& name) {
  if (!is_name(name)) throw std::invalid_argument("Not a mailbox name: " + name);
  return "/" + name;
}

constexpr int open_flags = O_RDWR | O_NONBLOCK | O_CLOEXEC;

}  // namespace

Mailbox Mailbox::open(const std::string& name, size_t block_size, mode_t mode) {
  const std::string queue = queue_name(name);
  // How large a block may be is the system's to say: it depends on its limits and on the process.
  if (block_size == 0 || block_size > static_cast<size_t>(std::numeric_limits<long>::max()))
    throw std::invalid_argument(fmt::format("Not a block size: {}", block_size));
  static const long records_allowed = std::min(most_records, system_limit("msg_max", 10));
  mq_attr wanted{};
  wanted.mq_maxmsg = std::clamp(static_cast<long>(budget_bytes / block_size), 1L, records_allowed);
  wanted.mq_msgsize = static_cast<long>(block_size);
  const mqd_t descriptor = ::mq_open(queue.c_str(), open_flags | O_CREAT | O_EXCL, mode, &wanted);
  if (descriptor < 0 && errno == EEXIST) return open_existing(name);
  if (descriptor < 0) throw_system_error("Cannot open the mailbox " + name);
  ::fchmod(descriptor, mode);  // The mode as it is given, whatever the umask.
  return adopt(name, descriptor, true);
}

Mailbox Mailbox::open_existing(const std::string& name) {
  const mqd_t descriptor = ::mq_open(queue_name(name).c_str(), open_flags);
  if (descriptor < 0) throw_system_error("Cannot open the mailbox " + name);
  return adopt(name, descriptor, false);
}

Mailbox Mailbox::adopt(const std::string& name, int descriptor, bool made) {
  mq_attr actual{};
  ::mq_getattr(descriptor, &actual);
  return Mailbox(name, descriptor, static_cast<size_t>(actual.mq_msgsize), made);
}

bool Mailbox::remove(const std::string& name) { return ::mq_unlink(queue_name(name).c_str()) == 0; }

Mailbox::Mailbox(Mailbox&& other) noexcept
    : name_(std::move(other.name_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      block_size_(other.block_size_),
      made_(other.made_) {}

Mailbox& Mailbox::operator=(Mailbox&& other) noexcept {
  std::swap(name_, other.name_);
  std::swap(descriptor_, other.descriptor_);
  std::swap(block_size_, other.block_size_);
  std::swap(made_, other.made_);
  return *this;
}

Mailbox::~Mailbox() {
  if (descriptor_ >= 0) ::mq_close(descriptor_);
}

bool Mailbox::try_send(std::string_view record) {
  if (record.size() > block_size_)
    throw std::length_error(
        fmt::format("A record of {} bytes is longer than the block size {} of the mailbox {}", record.size(),
                    block_size_, name_));
  for (;;) {
    if (::mq_send(descriptor_, record.data(), record.size(), 0) == 0) return true;
    if (errno == EAGAIN) return false;
    if (errno != EINTR) throw_system_error("Cannot write to the mailbox " + name_);
  }
}

std::optional<std::string> Mailbox::try_receive() {
  std::string record(block_size_, '\0');
  for (;;) {
    const ssize_t length = ::mq_receive(descriptor_, record.data(), record.size(), nullptr);
    if (length >= 0) {
      record.resize(static_cast<size_t>(length));
      return record;
    }
    if (errno == EAGAIN) return std::nullopt;
    if (errno != EINTR) throw_system_error("Cannot read from the mailbox " + name_);
  }
}

}  // namespace hostlayer
