// Stand-in for LISTGEN, the application's report driver. It has the one report NODEREPL, which shows an
// entry of the change log ^GCHGLOG, every node with its values before and after, in a file. %BLK names
// the file and the entry: "/,file,day,sequence".

#include "app/attach.h"
#include "app/errors.h"
#include "app/session.h"
#include "base/text.h"
#include "dbtools/noderepl/change_log.h"
#include "envlib/device_state.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

using noderepl::ChangeLog;
using noderepl::EntryKey;
using noderepl::Header;

struct Parameters {
  std::string file;  // May hold commas itself.
  EntryKey entry;
};

std::optional<Parameters> parse_parameters(std::string_view block) {
  if (!take_prefix(block, "/,")) return std::nullopt;
  std::vector<std::string> fields = split(block, ",");
  if (fields.size() < 3) return std::nullopt;
  const std::string sequence = fields.back(), day = fields[fields.size() - 2];
  fields.resize(fields.size() - 2);
  if (!is_digits(day) || !is_digits(sequence)) return std::nullopt;
  return Parameters{join(fields, ","), {m::as_integer(day), m::as_integer(sequence)}};
}

void write_entry(m::Frame& m, const std::string& file, const EntryKey& entry, const Header& header) {
  m.print("Change log entry {} of {}\n\n", entry.sequence, app::date_text(m, entry.day));
  m.print("Time:         {}\n", app::time_text(m, header.time));
  m.print("User:         {}\n", header.user);
  m.print("Reason:       {}\n", header.reason);
  m.print("Global:       {}\n", header.global);
  m.print("Change:       {}\n", header.change);
  m.print("To:           {}\n", header.replacement);
  if (!header.reversed_on.empty()) m.print("Reversed on:  {}\n", app::date_text(m, header.reversed_on));
  ChangeLog log(m);
  int64_t nodes = 0;
  const size_t width = file_width(m, file).value_or(0);  // 0: a line at a time.
  std::string lines;  // Those of the records that wait to be written, below the width together.
  for (auto record = log.record_after(entry, 0); record; record = log.record_after(entry, record->number)) {
    const std::string shown = fmt::format("\n{:>5}  {}\n       Old:  {}\n       New:  {}\n", record->number,
                                          record->reference, record->before, record->after);
    if (!lines.empty() && lines.size() + shown.size() >= width) {
      write_lines_at_once(m, lines);
      lines.clear();
    }
    if (shown.size() < width)
      lines += shown;
    else
      m.print("{}", shown);
    ++nodes;
  }
  write_lines_at_once(m, lines);
  m.print("\n{} node{}.\n", nodes, nodes == 1 ? "" : "s");
}

// Sets ER to 1 and RM to the reason when there is no such report, or it cannot be written.
void produce(m::Frame& m) {
  m.hide({"%TN", "%TS"});
  const auto fail = [&](const std::string& reason) { app::report_failure(m, reason); };
  const std::string report = m.local("RID").get();
  if (report != "NODEREPL") return fail("No such report: " + report);
  const std::optional<Parameters> parameters = parse_parameters(m.local("%BLK").get());
  if (!parameters) return fail("Not valid parameters of the report: " + m.local("%BLK").get());
  const std::optional<Header> header = ChangeLog(m).header(parameters->entry);
  if (!header) return fail("No such entry of the change log");
  const std::string previous = m.special("$io");
  const app::Attached attached = app::attach_file(m, parameters->file, "WRITE/NEWV", 5);
  if (!attached) return fail(attached.message);
  m.use(parameters->file);
  write_entry(m, parameters->file, parameters->entry, *header);
  m.close(parameters->file);
  m.use(previous);
  m.local("ER").set(0);
}

}  // namespace

M_ENTRY("DRV^LISTGEN", produce);

}  // namespace hostlayer::standins
