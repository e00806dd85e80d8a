// The M frame of a running entry: its variables, calls, devices, scopes and traps.
//
// Whatever a body does through its Frame happens in the entry's own M frame, so to the caller the entry is
// an ordinary M routine. Values never become code, except through the few functions that say so.
//
// Any use of the Frame may be the last: an M error goes to the caller's trap, and the body is unwound
// later, when M has moved on. So a destructor must not use the Frame, and a body must not catch (...).
// A std::exception that leaves the body becomes an M error with the same text.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <initializer_list>

#include "mframe/entry.h"
#include "mframe/error.h"
#include "mframe/operands.h"
#include "mframe/ref.h"

namespace hostlayer::m {

class Request;

class Frame {
 public:
  using Block = std::function<void()>;
  using Names = std::vector<std::string>;

  explicit Frame(Activation& call) : call_(call) {}

  // ---- Variables. A name that is no M name throws std::invalid_argument.

  // A local's name, which never begins with "^".
  template <typename... Subscripts>
  Ref local(std::string_view name, const Subscripts&... subscripts) {
    return local_ref({std::string(name), {Value(subscripts).text()...}});
  }
  template <typename... Subscripts>
  Ref global(std::string_view name, const Subscripts&... subscripts) {
    return ref({'^' + std::string(name), {Value(subscripts).text()...}});
  }
  Ref ref(NodeName name);
  // The names of all locals that exist, in collation order.
  Names local_names();
  // The values of up to max_reply nodes, each as Ref::get() gives it, in one request.
  std::vector<std::string> get_all(std::initializer_list<Ref> nodes);

  // NEW, until the entry or the scope ends. The special variables that NEW takes, such as "$ztrap", count as
  // names here.
  void hide(const Names& names);
  void hide_all_except(const Names& names);
  void kill_all_except(const Names& names);

  // Special variables, such as "$zgbldir".
  std::string special(std::string_view name);
  void set_special(std::string_view name, const Value& value);
  Horolog now();

  // ---- Calls. The entry reference is "LABEL^ROUTINE", "^ROUTINE" or "&package.function".

  // $$entry(arguments)
  template <typename... Actuals>
  std::string call(std::string_view entry, const Actuals&... arguments) {
    return call_function(entry, {Actual(arguments)...});
  }
  // DO entry(arguments)
  template <typename... Actuals>
  void run(std::string_view entry, const Actuals&... arguments) {
    call_procedure(entry, {Actual(arguments)...});
  }
  // Ends the entry with a GOTO, which keeps its level and its NEWs.
  [[noreturn]] void go_to(std::string_view entry);
  [[noreturn]] void halt();

  // A function of the runtime: intrinsic("$zparse", file, "NAME").
  template <typename... Actuals>
  std::string intrinsic(std::string_view name, const Actuals&... arguments) {
    return call_intrinsic(name, {Actual(arguments)...});
  }
  // M's decimal arithmetic and comparison: compute(price, "*", count).
  std::string compute(const Value& left, std::string_view operation, const Value& right);
  // M's pattern match. The pattern is code.
  bool matches(const Value& value, std::string_view pattern);
  // $TEXT(label+offset^routine); empty when there is no such line, or no such routine.
  std::string source_line(std::string_view routine, std::string_view label = "", int64_t offset = 0);

  // These run their argument as M code, for where that is the job.
  std::string evaluate(std::string_view expression);
  void execute(const Value& line);
  void set_indirect(std::string_view set_argument);
  void run_indirect(std::string_view do_argument);

  // ---- Devices

  void open(const Value& device, const DeviceParameters& parameters = {});
  [[nodiscard]] bool try_open(const Value& device, const DeviceParameters& parameters,
                              std::chrono::seconds timeout);
  void use(const Value& device, const DeviceParameters& parameters = {});
  void use_principal(const DeviceParameters& parameters = {});
  void close(const Value& device, const DeviceParameters& parameters = {});

  // WRITE: write(m::newline, name, m::tab(20), count).
  template <typename... Items>
  void write(const Items&... items) {
    write_items({Output(items)...});
  }
  // Formats as {fmt} does and writes; each line feed in the result is a WRITE !.
  template <typename... Values>
  void print(fmt::format_string<Values...> format, Values&&... values) {
    write_lines(fmt::format(format, std::forward<Values>(values)...));
  }

  // READ x, and READ x#length.
  Input read(Timeout timeout = {}, std::optional<size_t> length = {});
  // READ *x: the text is one character, or empty when none came.
  Input read_key(Timeout timeout = {});

  // ZWRITE of one local, or of all that are visible; ZSHOW to the current device or into a variable.
  void zwrite(const Ref& variable);
  void zwrite_all();
  void zshow(const Value& codes, const std::optional<Ref>& into = {});

  // ---- The process

  void hang(std::chrono::milliseconds time);
  // ZSYSTEM; returns the command's status.
  int64_t zsystem(const Value& command);
  // ZLINK with the process's compile qualifiers, and any further ones.
  void zlink(const Value& file, std::string_view qualifiers = "");
  // Lets the runtime act on a Ctrl-C or an interrupt that is waiting. Every request does; this is for a
  // long stretch of C++ that makes none.
  void check_interrupts();

  // ---- Scopes, errors and transactions

  // Runs the block one M level deeper, so that its NEWs end with it. Returns what the block returns.
  template <typename Function>
  auto scope(Function block) {
    if constexpr (std::is_void_v<decltype(block())>) {
      run_scope(block);
    } else {
      std::optional<decltype(block())> result;
      run_scope([&] { result.emplace(block()); });
      return std::move(*result);
    }
  }

  // Runs the block as a scope with an error trap of its own. An M error, Ctrl-C under CTRAP included,
  // unwinds the block as an m::Error and is returned. So is a std::exception, and it too sets $ZSTATUS.
  [[nodiscard]] std::optional<Error> attempt(const Block& block);
  // The same, with the trap that `install` sets; it must go to trap_label at the level where it was set.
  [[nodiscard]] std::optional<Error> attempt(const Block& install, const Block& block);
  static constexpr std::string_view trap_label = "failed^%MFRAME";

  // Runs `cleanup` after the block, also after an error, which is then passed on.
  void with_cleanup(const Block& block, const Block& cleanup);

  // Raises an M error with this text: the runtime's error TEXT.
  [[noreturn]] void raise(const Value& text);
  // Passes on an M error as it came: the caller's trap sees its $ECODE and $ZSTATUS, so its mnemonic and
  // its text, as if nothing had trapped it.
  [[noreturn]] void raise(const Error& error);

  // Runs the block as a scope between TSTART and TCOMMIT, and again whenever the runtime restarts it.
  // Neither locals nor C++ variables are restored for that. An exception or an M error rolls it back, and
  // then goes on.
  void transaction(const Block& block);

 private:
  friend class SetBatch;
  using ActualList = std::initializer_list<Actual>;

  // Throws std::invalid_argument for a name that is no M name.
  static void require_name(const NodeName& name);

  Ref local_ref(NodeName name);

  std::string call_function(std::string_view entry, ActualList arguments);
  void call_procedure(std::string_view entry, ActualList arguments);
  std::string call_intrinsic(std::string_view name, ActualList arguments);
  void write_items(std::initializer_list<Output> items);
  void write_lines(std::string_view text);
  Input finish_read(Request& request, Timeout timeout);
  void run_scope(const Block& block, std::string_view enter = "enter^%MFRAME");
  void leave_to(long level);
  void command(std::string_view label, std::string_view code = "");

  Activation& call_;
};

}  // namespace hostlayer::m
