#include "standins/tmq/board.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace hostlayer::tmq {

namespace {

struct Slot {
  SlotState state;
  pid_t worker;
  uint32_t length;

  // The slot's message_size bytes follow it.
  char* text() { return reinterpret_cast<char*>(this + 1); }
};

bool is_alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

timespec as_timespec(Board::Deadline deadline) {
  // The condition variables run on the monotonic clock, as steady_clock does on Linux.
  const auto since = deadline.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count())};
}

}  // namespace

struct Board::Shared {
  pthread_mutex_t mutex;
  pthread_cond_t changed;
  int64_t slots;
  int64_t message_size;
  int64_t worker_wait;
  bool shut_down;
  bool closed;
  pid_t workers[max_workers];

  size_t slot_size() const { return (sizeof(Slot) + static_cast<size_t>(message_size) + 7) / 8 * 8; }
  Slot& slot(int64_t index) {
    return *reinterpret_cast<Slot*>(reinterpret_cast<char*>(this + 1) +
                                    static_cast<size_t>(index) * slot_size());
  }
  // A message that a worker took and did not live to answer goes to another.
  void requeue_from_dead_workers() {
    for (int64_t index = 0; index < slots; ++index)
      if (Slot& taken = slot(index); taken.state == SlotState::taken && !is_alive(taken.worker))
        taken.state = SlotState::queued;
  }
  static size_t size_for(int64_t slots, int64_t message_size) {
    const Shared probe{.slots = slots, .message_size = message_size};
    return sizeof(Shared) + static_cast<size_t>(slots) * probe.slot_size();
  }
};

// Holds the board's mutex. A process that died holding it leaves the board as it was, which is whole
// between any two changes.
class Board::Locked {
 public:
  explicit Locked(Shared* shared) : shared_(shared) {
    if (::pthread_mutex_lock(&shared_->mutex) == EOWNERDEAD) ::pthread_mutex_consistent(&shared_->mutex);
  }
  ~Locked() { ::pthread_mutex_unlock(&shared_->mutex); }
  // False at the deadline.
  bool wait(Deadline deadline) {
    const timespec until = as_timespec(deadline);
    const int status = ::pthread_cond_timedwait(&shared_->changed, &shared_->mutex, &until);
    if (status == EOWNERDEAD) ::pthread_mutex_consistent(&shared_->mutex);
    return status != ETIMEDOUT;
  }
  void announce() { ::pthread_cond_broadcast(&shared_->changed); }

 private:
  Shared* shared_;
};

Board Board::create(const std::string& name, int64_t slots, int64_t message_size,
                    std::chrono::seconds worker_wait) {
  const int descriptor = ::shm_open(("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) fail("Cannot make the board " + name);
  const size_t size = Shared::size_for(slots, message_size);
  void* memory = MAP_FAILED;
  if (::ftruncate(descriptor, static_cast<off_t>(size)) == 0)
    memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  const int error = errno;
  ::close(descriptor);
  if (memory == MAP_FAILED) {
    ::shm_unlink(("/" + name).c_str());
    errno = error;
    fail("Cannot make the board " + name);
  }
  auto* shared =
      new (memory) Shared{.slots = slots, .message_size = message_size, .worker_wait = worker_wait.count()};
  pthread_mutexattr_t mutex;
  ::pthread_mutexattr_init(&mutex);
  ::pthread_mutexattr_setpshared(&mutex, PTHREAD_PROCESS_SHARED);
  ::pthread_mutexattr_setrobust(&mutex, PTHREAD_MUTEX_ROBUST);
  ::pthread_mutex_init(&shared->mutex, &mutex);
  pthread_condattr_t condition;
  ::pthread_condattr_init(&condition);
  ::pthread_condattr_setpshared(&condition, PTHREAD_PROCESS_SHARED);
  ::pthread_condattr_setclock(&condition, CLOCK_MONOTONIC);
  ::pthread_cond_init(&shared->changed, &condition);
  return Board(shared, size);
}

Board Board::attach(const std::string& name) {
  const int descriptor = ::shm_open(("/" + name).c_str(), O_RDWR | O_CLOEXEC, 0);
  if (descriptor < 0) fail("Cannot find the board " + name);
  struct stat status;
  void* memory = MAP_FAILED;
  if (::fstat(descriptor, &status) == 0 && static_cast<size_t>(status.st_size) >= sizeof(Shared))
    memory = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED,
                    descriptor, 0);
  const int error = errno;
  ::close(descriptor);
  if (memory == MAP_FAILED) {
    errno = error ? error : EINVAL;
    fail("Cannot use the board " + name);
  }
  return Board(static_cast<Shared*>(memory), static_cast<size_t>(status.st_size));
}

Board::Board(Board&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)), size_(other.size_) {}

Board::~Board() {
  if (shared_) ::munmap(shared_, size_);
}

int64_t Board::message_size() const { return shared_->message_size; }

std::chrono::seconds Board::worker_wait() const { return std::chrono::seconds(shared_->worker_wait); }

std::optional<std::string> Board::send(std::string_view message, Deadline deadline) {
  Locked board(shared_);
  for (;;) {
    shared_->requeue_from_dead_workers();
    int64_t found = -1;
    for (int64_t index = 0; index < shared_->slots; ++index) {
      Slot& slot = shared_->slot(index);
      if (slot.state == SlotState::replied) {
        found = index;
        break;
      }
      if (slot.state == SlotState::free && found < 0) found = index;
    }
    if (found >= 0) {
      Slot& slot = shared_->slot(found);
      std::string earlier = slot.state == SlotState::replied ? std::string(slot.text(), slot.length) : "";
      std::memcpy(slot.text(), message.data(), message.size());
      slot.length = static_cast<uint32_t>(message.size());
      slot.state = SlotState::queued;
      slot.worker = 0;
      board.announce();
      return earlier;
    }
    if (!board.wait(deadline)) return std::nullopt;
  }
}

void Board::shut_down() {
  Locked board(shared_);
  shared_->shut_down = true;
  board.announce();
}

bool Board::is_shut_down() const {
  Locked board(shared_);
  return shared_->shut_down;
}

Board::Collected Board::collect(std::string& reply, Deadline deadline) {
  Locked board(shared_);
  for (;;) {
    shared_->requeue_from_dead_workers();
    bool outstanding = false;
    for (int64_t index = 0; index < shared_->slots; ++index) {
      Slot& slot = shared_->slot(index);
      if (slot.state == SlotState::replied) {
        reply.assign(slot.text(), slot.length);
        slot.state = SlotState::free;
        return Collected::reply;
      }
      outstanding = outstanding || slot.state != SlotState::free;
    }
    if (!outstanding) return Collected::done;
    if (!board.wait(deadline)) return Collected::timeout;
  }
}

Statistics Board::statistics() const {
  Locked board(shared_);
  Statistics counts{.slots = shared_->slots};
  for (int64_t index = 0; index < shared_->slots; ++index) {
    const SlotState state = shared_->slot(index).state;
    counts.queued += state == SlotState::queued;
    counts.taken += state == SlotState::taken;
    counts.replied += state == SlotState::replied;
  }
  for (const pid_t worker : shared_->workers) counts.workers += worker != 0;
  return counts;
}

SlotView Board::slot_from(int64_t number) const {
  Locked board(shared_);
  for (int64_t index = std::max<int64_t>(number, 1) - 1; index < shared_->slots; ++index) {
    Slot& slot = shared_->slot(index);
    if (slot.state != SlotState::free)
      return {index + 1, slot.state, slot.worker, std::string(slot.text(), slot.length)};
  }
  return {};
}

void Board::close(const std::string& name) {
  {
    Locked board(shared_);
    shared_->shut_down = shared_->closed = true;
    board.announce();
  }
  ::shm_unlink(("/" + name).c_str());
}

bool Board::enroll(pid_t worker) {
  Locked board(shared_);
  for (pid_t& registered : shared_->workers)
    if (registered == 0 || !is_alive(registered)) {
      registered = worker;
      return true;
    }
  return false;
}

void Board::leave(pid_t worker) {
  Locked board(shared_);
  for (pid_t& registered : shared_->workers)
    if (registered == worker) registered = 0;
  for (int64_t index = 0; index < shared_->slots; ++index) {
    Slot& slot = shared_->slot(index);
    if (slot.state == SlotState::taken && slot.worker == worker) slot.state = SlotState::queued;
  }
  board.announce();
}

std::optional<int64_t> Board::take(pid_t worker, std::string& message, Deadline deadline) {
  Locked board(shared_);
  for (;;) {
    shared_->requeue_from_dead_workers();
    for (int64_t index = 0; index < shared_->slots && !shared_->closed; ++index) {
      Slot& slot = shared_->slot(index);
      if (slot.state != SlotState::queued) continue;
      slot.state = SlotState::taken;
      slot.worker = worker;
      message.assign(slot.text(), slot.length);
      return index;
    }
    if (shared_->shut_down || !board.wait(deadline)) return std::nullopt;
  }
}

void Board::reply(int64_t index, std::string_view text) {
  Locked board(shared_);
  Slot& slot = shared_->slot(index);
  std::memcpy(slot.text(), text.data(), text.size());
  slot.length = static_cast<uint32_t>(text.size());
  slot.state = SlotState::replied;
  board.announce();
}

}  // namespace hostlayer::tmq
