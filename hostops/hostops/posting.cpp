// Printing, the printer list, and posting files to the external posting system.

#include "app/attach.h"
#include "envlib/envpath.h"
#include "hostops/hostops/operation.h"
#include "hostops/printing.h"

namespace hostlayer::hostops {
namespace {

constexpr std::chrono::seconds posting_wait{60};
constexpr const char* script_name = "VEKTMP.sh";

int print(m::Frame& m, const std::string& file, const std::string& qualifiers, bool then_delete) {
  const auto queue = m.local("QUEUE").find();
  if (!queue) return 1;
  return run_for_flag(m,
                      print_command(*queue, file, options_from_qualifiers(qualifiers).words(), then_delete));
}

int list_printers(m::Frame& m, const std::string& file, const std::string& qualifiers) {
  Command command("lpstat -a");
  for (const std::string& part : split(qualifiers, "/"))
    if (contains(part, "FULL")) command.add(" -t");
  return run_for_flag(m, command.output_to(file));
}

std::string printer_name(std::string_view line) {
  if (line.empty() || line.front() == ' ' || line.front() == '\t') return "";
  std::string name = m::piece(line, " ", 1);
  if (name.ends_with(':')) name.pop_back();
  return name;
}

// Where the posting system lives, from `veknodir`: "node::directory".
struct PostingSite {
  std::string node;
  std::string directory;
  std::string user;

  bool is_here(m::Frame& m) const {
    std::string here = app::translate(m, "qntnodir");
    if (here.empty()) here = app::node_name(m);
    return node.empty() || node == here;
  }
  // rcp's name of a file of the site.
  std::string location(const std::string& file) const {
    return fmt::format("{}{}:{}/{}", user.empty() ? "" : user + "@", node, directory, file);
  }
};

PostingSite posting_site(m::Frame& m) {
  const std::string configured = app::translate(m, "veknodir");
  return {before(configured, ":"), m::piece(configured, "::", 2), app::translate(m, "vekuser")};
}

class Posting {
 public:
  Posting(m::Frame& m, PostingSite site) : m_(m), site_(std::move(site)) {}

  void run(const Command& command) { failed_ |= app::run_command(m_, command) != 0; }
  bool failed() const { return failed_; }

  void post(const std::string& script, const std::string& spool, const std::vector<std::string>& files) {
    if (site_.is_here(m_)) {
      for (const std::string& file : files)
        run(Command("cp").path(spool + "/" + file).path(site_.directory + "/spool/" + file));
      run(Command("ksh").path(script));
      return;
    }
    Command copy_script("rcp");
    add_rcp_location(copy_script.path(script), site_.location(script_name));
    run(copy_script);
    for (const std::string& file : files) {
      Command copy("rcp");
      add_rcp_location(copy.path(spool + "/" + file), site_.location("spool/" + file));
      run(copy);
    }
    Command remote("rsh");
    if (!site_.user.empty()) remote.add(" -l").word(site_.user);
    run(remote.add(" --").word(site_.node).word(site_.directory + "/" + script_name));
  }

 private:
  m::Frame& m_;
  PostingSite site_;
  bool failed_ = false;
};

// Writes the script that runs the posting system's own, with the posting's arguments.
bool write_posting_script(m::Frame& m, const std::string& file, const std::string& line) {
  if (!app::attach_file(m, file, "NEWV", 2)) return false;
  m.use(file);
  m.write(line);
  m.set_special("$x", 0);  // Else closing would end the line.
  m.close(file);
  return true;
}

int post(m::Frame& m, const std::string& company, const std::string& batch, const std::string& posting_file) {
  const std::string posting_script = app::translate(m, "vekpost");
  if (posting_script.empty()) return 1;
  const PostingSite site = posting_site(m);
  const std::string spool = envpath::kavu(m, "SPOOL");
  const std::string script = envpath::file(m, script_name, spool);
  const m::Ref lock = m.local("VEKPOST", script);  // One posting at a time uses the script.
  if (!lock.try_lock(posting_wait)) return 1;
  bool failed = true;
  m.with_cleanup(
      [&] {
        Command line(fmt::format("ksh {}/{}", site.directory, posting_script));
        line.word(envpath::kavu(m, "DIR")).word(company).word(batch).word(posting_file);
        if (!write_posting_script(m, script, line.text())) return;
        app::run_command(m, Command("chmod u+x,g+x").path(script));
        std::vector<std::string> files;
        if (!posting_file.empty())
          for (const std::string& file : m.local("LIST").keys()) files.push_back(file);
        Posting posting(m, site);
        posting.post(script, envpath::build_path(spool), files);
        failed = posting.failed();
      },
      [&] { lock.unlock(); });
  return failed ? 1 : 0;
}

}  // namespace

M_ENTRY("VEKPRNT^%HOSTOPS", print);
M_ENTRY("PNTQLIST^%HOSTOPS", list_printers);
M_ENTRY("PRNTNAM^%HOSTOPS", printer_name);
M_ENTRY("VEKPOST^%HOSTOPS", post);

}  // namespace hostlayer::hostops
