#include "envlib/pickrtn/dialogue.h"

#include <algorithm>
#include <filesystem>

#include "app/attach.h"
#include "app/prompt.h"
#include "envlib/pickrtn/trap.h"

namespace hostlayer::pickrtn {
namespace {

constexpr const char* help_lines[] = {
    "<RET> to leave",
    "* for all",
    "rout for 1 routine",
    "rout1:rout2 for a range",
    "* as wildcard permitting any number of characters",
    "% as a single character wildcard in positions other than the first",
};
constexpr const char* selection_help_lines[] = {
    "' as the 1st character to remove routines from the list",
    "?D for the currently selected routines",
};

void write_help(m::Frame& m, const Run& run) {
  for (const char* line : help_lines) m.write(m::newline, line);
  if (run.listing) return;
  for (const char* line : selection_help_lines) m.write(m::newline, line);
}

void write_count(m::Frame& m, const Run& run, std::string_view lead) {
  const size_t count = run.selection.count();
  m.write(m::newline, lead, count, " routine", count == 1 ? "." : "s.", m::newline);
}

// The files of patterns being read, so that none is read inside itself.
class PatternFiles {
 public:
  PatternFiles(m::Frame& m, Run& run) : m_(m), run_(run) {}

  // False when the file cannot be opened.
  bool read(const std::string& name) {
    const std::string file = identity(name);
    if (std::find(reading_.begin(), reading_.end(), file) != reading_.end()) {
      say("Pattern file " + name + " is already being read, and is not read again.");
      return true;
    }
    const app::Attached attached = app::attach_file(m_, name, "READ");
    if (!attached) {
      say(attached.message);
      return false;
    }
    reading_.push_back(file);
    devices_.push_back(name);
    // Its names go below the line that selects them, as they go below an answer.
    while (const std::optional<std::string> line = app::fetch_line(m_, name)) {
      say(*line);
      if (line->starts_with('@'))
        read(line->substr(1));
      else
        run_.apply(*line);
    }
    close_last();
    return true;
  }

  // After an error has cut the reading short.
  void close_all() {
    while (!devices_.empty()) close_last();
  }

 private:
  void say(const std::string& line) {
    app::start_line(m_);
    m_.write(line, m::newline);
  }

  // The same file by any name.
  static std::string identity(const std::string& name) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
    return error ? name : path.string();
  }

  void close_last() {
    m_.close(devices_.back());
    devices_.pop_back();
    reading_.pop_back();
  }

  m::Frame& m_;
  Run& run_;
  std::vector<std::string> reading_;  // Outermost first.
  std::vector<std::string> devices_;
};

class Conversation {
 public:
  Conversation(m::Frame& m, Run& run, const Dialogue& dialogue)
      : m_(m), run_(run), dialogue_(dialogue), files_(m, run) {}

  void ask_until_done() {
    for (;;) {
      app::start_line(m_);
      const std::optional<std::string> text = app::ask(m_, dialogue_.prompt);
      m_.write(m::newline);
      if (!text || !answer(*text)) return;
    }
  }

  void abandon_files() { files_.close_all(); }

 private:
  // False when the dialogue is over.
  bool answer(const std::string& text) {
    if (text.empty()) return false;
    run_.last_answer = text;
    if (text.starts_with('?')) {
      if (text == "?D" || text == "?d") {
        m_.write(m::newline);
        run_.selection.show_all();
      } else {
        write_help(m_, run_);
      }
      return true;
    }
    // The dialogue ends with a file that has been read, and goes on after one that could not be.
    if (dialogue_.reads_files && text.starts_with('@')) {
      if (!files_.read(text.substr(1))) return true;
      app::start_line(m_);
      return false;
    }
    run_.apply(text);
    write_count(m_, run_, run_.listing ? "Total of " : "Current total of ");
    return true;
  }

  m::Frame& m_;
  Run& run_;
  const Dialogue& dialogue_;
  PatternFiles files_;
};

}  // namespace

void converse(m::Frame& m, Run& run, const Dialogue& dialogue) {
  m.hide({"READ"});
  Conversation(m, run, dialogue).ask_until_done();
  run.selection.store_count();
}

void converse_with_traps(m::Frame& m, Run& run, const Dialogue& dialogue) {
  m.hide({"READ"});
  Conversation conversation(m, run, dialogue);
  const auto install = [&] {
    install_trap(m, "ERR^%PICKRTN");
    set_interrupt_trapping(m, "\x03", fmt::format("zgoto {}:LOOP^%PICKRTN", m.special("$zlevel")));
  };
  // The trap stays until Ctrl-C trapping is off, so that no Ctrl-C reaches the caller, not even one that
  // comes in between two rounds or as the dialogue ends.
  const std::optional<m::Error> failure = m.attempt(install, [&] {
    for (;;) {
      const std::optional<m::Error> error = until_error([&] { conversation.ask_until_done(); });
      if (error) conversation.abandon_files();
      // With the Ctrl-C trap on, the end of the input raises an error, and ends the dialogue as an empty
      // answer does.
      if (!error || error->is("IOEOF")) {
        if (error) m.write(m::newline);
        run.selection.store_count();
        break;
      }
      if (error->is("CTRAP")) {
        despite_ctrl_c([&] { run.selection.reload(); });
        m.write(m::newline);
        continue;
      }
      m.use_principal();
      m.write(m::newline, error->description(), m::newline);
      m.local(run.selection.variable()).set(run.last_answer);
      break;
    }
    despite_ctrl_c([&] { set_interrupt_trapping(m, "", ""); });
  });
  if (!failure) return;
  set_interrupt_trapping(m, "", "");
  if (!failure->is("CTRAP")) m.raise(*failure);
}

void write_total(m::Frame& m, const Run& run) { write_count(m, run, "Total of "); }

}  // namespace hostlayer::pickrtn
