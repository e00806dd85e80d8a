// %HDRLIST: prints the comment block at the head of the selected routines, or only their descriptions.

#include "app/prompt.h"
#include "app/session.h"
#include "envlib/pickrtn/search_path.h"
#include "envlib/pickrtn/trap.h"
#include "mframe/frame.h"
#include "progtools/hdrlist/header.h"
#include "progtools/source/line.h"
#include "progtools/source/lines.h"
#include "progtools/srcread/source.h"

namespace hostlayer::hdrlist {
namespace {

const std::string separator(80, '-');

class Listing {
 public:
  Listing(m::Frame& m, bool descriptions)
      : m_(m),
        descriptions_(descriptions),
        device_(m.local("IO").get()),
        to_file_(device_ != m.special("$principal")),
        page_length_(m.local("IOSL").as_integer()) {}

  void heading() {
    m_.use(device_);
    m_.write(m::newline, "Routine ", descriptions_ ? "descriptions" : "beginning comment lines", " on ",
             app::date_text(m_, m_.special("$horolog")), " at ", m_.call("EXT^%NOWTIME"), m::newline);
  }

  void list(const std::string& routine, const std::string& directory) {
    if (to_file_) show_progress(routine);
    m_.use(device_);
    if (to_file_ && line_count() > page_length_ - 6) m_.write(m::form_feed);
    m_.write(m::newline, separator, m::newline);
    const std::optional<std::string> file = srcread::find_source({directory}, routine, {".M", ".m"});
    if (!descriptions_)
      m_.write(m_.intrinsic("$zparse", file.value_or(directory + pickrtn::file_stem(routine) + ".M")),
               m::newline, m::newline);
    std::optional<std::vector<std::string>> lines;
    if (file) try {
        lines = source::read_lines(*file);
      } catch (const std::runtime_error&) {
      }
    if (!lines) {
      m_.write(routine, "  NO ROUTINE .M FILE");
      return;
    }
    print_header(routine, *lines);
  }

  // The report and the names of its progress end their last lines.
  void close() {
    m_.use(device_);
    app::start_line(m_);
    if (!to_file_) return;
    m_.run("CLOSE^%DEVPICK");
    m_.use_principal();
    app::start_line(m_);
  }

 private:
  int64_t line_count() { return m::as_integer(m_.special("$y")); }

  void show_progress(const std::string& routine) {
    m_.use_principal();
    if (m::as_integer(m_.special("$x")) > 70) m_.write(m::newline);
    m_.write(routine);
    m_.write(m::tab((m::as_integer(m_.special("$x")) / 10 + 1) * 10));
  }

  void print_header(const std::string& routine, const std::vector<std::string>& lines) {
    Description description;
    for (size_t number = 0; number < lines.size(); ++number) {
      if (!source::Line(lines[number]).is_comment_line()) return;
      const std::string display = m_.call("FORMAT^%ARCWRITE", lines[number]);
      if (number > 0 && !display.starts_with(' ')) return;
      if (to_file_ && line_count() > page_length_ - 4)
        m_.write(m::form_feed, routine, " ...continued", m::newline, m::newline);
      if (!descriptions_) {
        m_.write(display, m::newline);
      } else if (number == 0) {
        m_.write(routine, m::tab(9), m::piece(display, "-", 4), m::newline, m::newline);
      } else {
        const Description::Step step = description.next(display);
        if (step == Description::Step::end) return;
        if (step == Description::Step::show) m_.write(m::tab(10), description.text(), m::newline);
      }
    }
  }

  m::Frame& m_;
  const bool descriptions_;
  const std::string device_;
  const bool to_file_;
  const int64_t page_length_;
};

void list_headers(m::Frame& m) {
  m.write(m::newline, m::newline, "Print routine beginning comment lines or only descriptions.", m::newline);
  m.run("^%PICKRTN");
  if (!m.local("%ZR").is_true()) return;
  app::start_line(m);
  const std::optional<bool> descriptions = app::ask_yes_no(m, "Print only descriptions?  Yes=> ", true);
  if (!descriptions) return;
  m.run("^%DEVPICK");
  if (m.local("ER").is_true()) return;
  m.write(m::newline);
  Listing listing(m, *descriptions);
  const auto install = [&] {
    pickrtn::install_trap(m, "EXIT^%HDRLIST");
    pickrtn::set_interrupt_trapping(m, "\x03", fmt::format("zgoto {}:EXIT^%HDRLIST", m.special("$zlevel")));
  };
  std::optional<m::Error> failure;  // The first error that is not a Ctrl-C.
  const auto keep = [&](const std::optional<m::Error>& error) {
    if (!failure && error && !error->is("CTRAP")) failure = error;
  };
  // The trap stays until Ctrl-C trapping is off, so that a Ctrl-C that comes in while the listing ends
  // is taken here and not by the caller.
  keep(m.attempt(install, [&] {
    keep(pickrtn::until_error([&] {
      listing.heading();
      for (const auto& [routine, directory] : m.local("%ZR").children())
        listing.list(routine, directory.get());
    }));
    keep(pickrtn::despite_ctrl_c([&] { listing.close(); }));
    keep(pickrtn::despite_ctrl_c([&] { pickrtn::set_interrupt_trapping(m, "", ""); }));
  }));
  if (failure) m.raise(*failure);
}

}  // namespace

M_ENTRY("^%HDRLIST", list_headers);

}  // namespace hostlayer::hdrlist
