// %TRALOAD: loads a global transfer file into the current database, set by set, each under its own
// name or another that the operator gives.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/nodewalk.h"
#include "app/prompt.h"
#include "base/text.h"
#include "dbtools/transfer_file.h"
#include "mframe/frame.h"

namespace hostlayer::traload {
namespace {

// Subscripts that the reader of specifications found valid, with one at every level.
bool has_every_level(const std::optional<std::vector<std::string>>& subscripts) {
  return subscripts && std::ranges::none_of(*subscripts, &std::string::empty);
}

std::string without_last(std::string text, char last) {
  if (text.ends_with(last)) text.pop_back();
  return text;
}

// Where the nodes of one set go.
struct Target {
  std::string from;  // The set's specification, less a trailing ",".
  std::string to;
  bool same = true;    // The nodes keep their references.
  size_t carried = 0;  // The position in a reference from which its text is carried over to `to`.
};

// Whether the specification can take another name: a valid one that is no single node and no range,
// with a value at every level.
bool can_be_renamed(m::Frame& m, const std::string& from, app::CheckedSpecification& checked) {
  checked = app::check_specification(m, from);
  if (!checked.valid || checked.depth == "2" || contains(checked.text, ":")) return false;
  const auto subscripts = app::specification_subscripts(m, from);
  return has_every_level(subscripts);
}

// Asks until the answer is a specification like the set's own, of the same validity and depth.
std::optional<std::string> ask_target(m::Frame& m, const std::string& offered,
                                      const app::CheckedSpecification& source, bool& same) {
  for (;;) {
    m.write(m::newline);
    const std::optional<std::string> answer = app::ask_into_x(m, "To global:  ", offered);
    if (!answer) return std::nullopt;
    if (answer->empty()) continue;
    same = *answer == offered;
    const std::string to = without_last(*answer, ',');
    const app::CheckedSpecification checked = app::check_specification(m, to);
    const auto subscripts = checked.valid == source.valid && checked.depth == source.depth
                                ? app::specification_subscripts(m, to)
                                : std::nullopt;
    if (has_every_level(subscripts)) {
      m.write(m::newline);
      return checked.text;
    }
    m.write(" Invalid");
  }
}

class Loader {
 public:
  Loader(m::Frame& m, transfer::LineSource& lines) : m_(m), file_(lines) {}

  void run() {
    app::start_line(m_);
    const auto all = app::ask_yes_no(m_, "Transfer entire set of files?  No=> ", false);
    if (!all) return;
    load_all_ = *all;
    while (const std::optional<transfer::SetStart> start = file_.next_set())
      if (!load_set(*start)) return;
  }

 private:
  // False when the operator has quit.
  bool load_set(const transfer::SetStart& start) {
    m_.use_principal();
    m_.write(m::newline, start.set_line, m::newline, "From global:  ", without_last(start.global, '('));
    std::optional<Target> target = choose_target(start.global);
    if (!target) return false;
    if (!load_all_) {
      m_.use_principal();
      const auto proceed = app::ask_yes_no(m_, "OK to transfer?  Yes=> ", true);
      if (!proceed) return false;
      if (!*proceed) {
        m_.write('\a', " [Skipping this file]", m::newline);
        file_.skip_set();
        return true;
      }
    }
    load_nodes(*target);
    m_.use_principal();
    m_.write(m::newline, m::newline, "Transfer completed.");
    return true;
  }

  std::optional<Target> choose_target(const std::string& global) {
    Target target{.from = without_last(global, ',')};
    app::CheckedSpecification source;
    if (load_all_ || !can_be_renamed(m_, target.from, source)) {
      m_.write(m::newline, "To global ", global, m::newline);
      target.to = target.from;
    } else {
      const std::optional<std::string> to = ask_target(m_, without_last(global, '('), source, target.same);
      if (!to) return std::nullopt;
      target.to = *to;
    }
    target.carried = target.from.size() + 1;
    return target;
  }

  void load_nodes(Target& target) {
    std::optional<transfer::Pair> pair = file_.next_pair();
    if (!pair) return;
    if (!store_first(target, *pair)) store(target, *pair);
    while ((pair = file_.next_pair())) store(target, *pair);
  }

  // The first node may be the set's own top, which goes to the target's top. Either way it settles how
  // the references are carried over. True when it has been stored.
  bool store_first(Target& target, const transfer::Pair& pair) {
    const std::string top = before(target.to, "(");
    const std::string first_subscripts = m::piece(target.to, "(", 2);
    std::optional<std::string> to;
    if (pair.reference == target.from + ")" && first_subscripts.empty())
      to = top;
    else if (pair.reference == before(target.from, "("))
      to = first_subscripts.empty() ? top : target.to + ")";
    if (to) m_.ref(transfer::node_of(*to)).set(pair.value);
    const auto open = [](const std::string& text) { return text.ends_with('(') || text.ends_with(','); };
    if (target.from.ends_with('(') && !open(target.to))
      target.to += ",";
    else if (target.to.ends_with('(') && !open(target.from))
      ++target.carried;
    return to.has_value();
  }

  void store(const Target& target, const transfer::Pair& pair) {
    constexpr size_t longest_reference = 999;
    std::string reference = pair.reference;
    if (!target.same) {
      const size_t from = target.carried - 1;
      reference =
          target.to + (from < reference.size() ? reference.substr(from, longest_reference - from) : "");
    }
    m_.ref(transfer::node_of(reference)).set(pair.value);
  }

  m::Frame& m_;
  transfer::Reader file_;
  bool load_all_ = false;
};

void load(m::Frame& m) {
  m.hide_all_except({"READ"});
  m.write(m::newline, "%TRALOAD global input.", m::newline, m::newline, "Input from");
  m.run("READ^%DEVPICK");
  if (m.local("ER").is_true()) return;
  const std::string device = m.local("IO").get();
  const std::string principal = m.special("$principal");
  std::optional<std::string> failure;
  const auto error = m.attempt([&] {
    try {
      // A file is read directly, so that no line is cut at the device's record size.
      std::unique_ptr<transfer::LineSource> lines;
      if (m.local("IOTYP").get() == "RMS")
        lines = std::make_unique<transfer::FileLines>(device);
      else
        lines = std::make_unique<transfer::DeviceLines>(m, device);
      Loader(m, *lines).run();
    } catch (const transfer::Malformed& malformed) {
      failure = malformed.what();
    }
  });
  if (error) failure = error->description();
  m.use_principal();
  if (failure)
    m.write(m::newline, *failure, m::newline);
  else
    m.write(m::newline, "Done for this set of files.");
  if (device != principal) m.close(device);
}

}  // namespace

M_ENTRY("^%TRALOAD", load);

}  // namespace hostlayer::traload
