// %HITMAP: which lines of instrumented routines run, in which order and how often.
//
// ^%hitmap(key) = trace|count|stop, and what the probes record under it:
//   ^%hitmap(key,"trace",job,seq) = the position ($ZPOS) of the job's seq-th probed line
//   ^%hitmap(key,"count",position) = how often that line ran, in all jobs
//   ^%hitmap(key,job) = how many probed lines the job has run, where a stop is set

#include <algorithm>
#include <map>

#include "app/attach.h"
#include "app/errors.h"
#include "mframe/frame.h"
#include "progtools/hitmap/probe.h"
#include "progtools/srcread/source.h"

namespace hostlayer::hitmap {
namespace {

m::Ref recording(m::Frame& m, const std::string& key) { return m.global("%hitmap", key); }

void start_recording(m::Frame& m, const std::string& key, bool trace, bool count, const std::string& stop) {
  const m::Ref recorded = recording(m, key);
  recorded.kill();
  recorded.set(flags(trace, count, stop));
}

void instrument(m::Frame& m, std::string routine, const std::string& directory, const std::string& key) {
  if (routine.starts_with('^')) routine.erase(0, 1);
  const std::optional<srcread::Loaded> source = srcread::load_routine(m, routine, srcread::Extent::whole);
  // Compiling nothing would replace the routine with an empty one.
  if (!source) throw std::runtime_error("There is no source of routine " + routine + " to instrument");
  m.scope([&] {
    m.hide({"new"});
    for (size_t line = 0; line < source->lines.size(); ++line)
      m.local("new", line + 1).set(instrumented(source->lines[line], key));
    m.run("^%OBJMAKE", routine, "new", 0, directory);
  });
}

// The source text of positions label+offset^routine, as the report shows it.
class LineTexts {
 public:
  LineTexts(m::Frame& m, std::string key) : m_(m), key_(std::move(key)) {}

  const std::string& operator()(const std::string& position) {
    auto [text, added] = texts_.try_emplace(position);
    if (added) {
      const std::string place = before(position, "^");
      const std::string line =
          m_.source_line(after(position, "^"), before(place, "+"), m::as_integer(after(place, "+")));
      text->second = shown(line, key_);
    }
    return text->second;
  }

 private:
  m::Frame& m_;
  std::string key_;
  std::map<std::string, std::string> texts_;
};

void write_row(m::Frame& m, const std::vector<std::string>& fields) {
  m.write(join(fields, "\t"), m::newline);
}

void write_trace(m::Frame& m, const m::Ref& recorded, LineTexts& text) {
  write_row(m, {"Job", "Seq", "Position", "Code"});
  for (const auto& [job, steps] : recorded("trace").children())
    for (const auto& [seq, step] : steps.children()) {
      const std::string position = step.get();
      write_row(m, {job, seq, position, text(position)});
    }
}

void write_counts(m::Frame& m, const m::Ref& recorded, LineTexts& text) {
  write_row(m, {"Count", "Position", "Code"});
  std::vector<std::pair<int64_t, std::string>> counts;  // The positions come in collation order.
  for (const auto& [position, count] : recorded("count").children())
    counts.emplace_back(count.as_integer(), position);
  std::stable_sort(counts.begin(), counts.end(),
                   [](const auto& left, const auto& right) { return left.first > right.first; });
  for (const auto& [count, position] : counts)
    write_row(m, {std::to_string(count), position, text(position)});
}

void report(m::Frame& m, const std::string& key, bool counts, std::string device) {
  const bool chosen = device.empty();
  if (chosen) {
    m.run("^%DEVPICK");
    if (app::has_failed(m)) return;
    device = m.local("IO").get();
  } else if (const app::Attached file = app::attach_file(m, device, "WRITE/NEWV"); !file) {
    m.write(m::newline, "Invalid file - ", file.message);
    return;
  }
  m.use(device);
  if (chosen && m.local("IOTYP").get() == "TRM") m.write(m::newline);
  LineTexts text(m, key);
  if (counts)
    write_counts(m, recording(m, key), text);
  else
    write_trace(m, recording(m, key), text);
  if (chosen)
    m.run("CLOSE^%DEVPICK");
  else
    m.close(device);
  m.use_principal();
}

}  // namespace

M_ENTRY("INIT^%HITMAP", start_recording);
M_ENTRY("ADD^%HITMAP", [](m::Frame& m, const std::string& key, const std::string& routine,
                          const std::string& directory) { instrument(m, routine, directory, key); });
M_ENTRY("OUTPUT^%HITMAP", report);

}  // namespace hostlayer::hitmap
