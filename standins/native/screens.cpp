// Stand-in for the data dictionary's screens: the compiled program of the screen PSWATCH, the painter
// DFDRAW and the field writer DISPLAY^DFFIELD.
//
// A screen's program leaves VO(n) = "row|column|text" for each text that is painted, and %TAB(n) =
// "name|row|column|width" for each field that may be redrawn alone. Rows and columns count from 1.

#include <string>
#include <string_view>

#include "envlib/fmtval/display.h"
#include "envlib/scrnesc/placed.h"
#include "envlib/scrnesc/sequences.h"
#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

struct Place {
  int row;
  int column;
};

struct Label {
  Place place;
  std::string_view text;
};

// A variable of the caller's, painted at its place. Only a named field can be redrawn alone.
struct Field {
  std::string_view variable;
  Place place;
  int width;  // Right-justified in that many columns; 0 for as it stands.
  bool named = true;
};

// ---- The screen PSWATCH

constexpr Label monitor_labels[] = {
    {{4, 3}, "Process ID"}, {{4, 42}, "State"},         {{5, 3}, "Terminal"},     {{5, 42}, "CPU time"},
    {{7, 3}, "Page-ins"},   {{7, 42}, "Memory limit"},  {{8, 3}, "Virtual size"}, {{8, 42}, "Resident size"},
    {{9, 3}, "Text size"},  {{9, 42}, "Text resident"}, {{10, 3}, "CPU %"},       {{10, 42}, "Memory %"},
    {{12, 3}, "Command"},   {{14, 3}, "Date"},          {{14, 42}, "Time"},
};
constexpr Label monitor_keys{{24, 3}, "Ctrl-Q stops the monitor, Ctrl-W paints the screen again"};

constexpr Field monitor_fields[] = {
    {"PID", {4, 18}, 10},
    {"STATE", {4, 56}, 10},
    {"TTY", {5, 18}, 0, false},
    {"CPUTIME", {5, 56}, 0},
    {"PGIN", {7, 18}, 10},
    {"LIM", {7, 56}, 21},
    {"SIZE", {8, 18}, 10},
    {"RSS", {8, 56}, 10},
    {"TSIZ", {9, 18}, 10},
    {"TRS", {9, 56}, 10},
    {"CPUPRCNT", {10, 18}, 10},
    {"MEMPRCNT", {10, 56}, 10},
    {"COMMAND", {12, 18}, 0, false},
    {"DATE", {14, 18}, 8},
    {"TIME", {14, 56}, 10},
};

std::string record(Place place, std::string_view text) {
  return fmt::format("{}|{}|{}", place.row, place.column, text);
}

void paint_monitor(m::Frame& m) {
  int items = 0;
  const auto add = [&](Place place, std::string_view text) {
    m.local("VO", ++items).set(record(place, text));
  };
  add({1, 2}, m.local("%FN").get());
  add({1, 71}, m::justify(fmtval::date(m, m.local("TJD").get(), {}), 8));
  for (const Label& label : monitor_labels) add(label.place, label.text);
  for (const Field& field : monitor_fields) {
    const std::string value = m.local(field.variable).get();
    add(field.place, field.width == 0 ? value : m::justify(value, field.width));
  }
  add(monitor_keys.place, monitor_keys.text);
}

void describe_monitor_fields(m::Frame& m) {
  int fields = 0;
  for (const Field& field : monitor_fields)
    if (field.named)
      m.local("%TAB", ++fields)
          .set(fmt::format("@{}|{}", field.variable, record(field.place, std::to_string(field.width))));
}

// ---- Painting

void write_at(m::Frame& m, Place place, std::string_view text) {
  scrnesc::write_placed(m, scrnesc::cursor_to(place.column, place.row), place.column, place.row);
  m.write(text);
}

Place place_of(const std::string& record) {
  return {static_cast<int>(m::as_integer(m::piece(record, "|", 1))),
          static_cast<int>(m::as_integer(m::piece(record, "|", 2)))};
}

void draw(m::Frame& m) {
  scrnesc::clear_and_home(m);
  for (const auto& [number, item] : m.local("VO").children()) {
    const std::string text = item.get();
    write_at(m, place_of(text), m::pieces(text, "|", 3, 1 << 20));
  }
}

void display_field(m::Frame& m, const std::string& name, const std::string& value) {
  for (const auto& [number, definition] : m.local("%TAB").children()) {
    const std::string field = definition.get();
    if (m::piece(field, "|", 1) != name) continue;
    const auto width = static_cast<size_t>(m::as_integer(m::piece(field, "|", 4)));
    return write_at(m, place_of(m::pieces(field, "|", 2, 3)), fmt::format("{:<{}}", value, width));
  }
  m.raise("No field " + name + " on this screen");
}

}  // namespace

M_ENTRY("VDA^DFSPSWATCH", paint_monitor);
M_ENTRY("VTBL^DFSPSWATCH", describe_monitor_fields);
M_ENTRY("^DFDRAW", draw);
M_ENTRY("DISPLAY^DFFIELD", display_field);

}  // namespace hostlayer::standins
