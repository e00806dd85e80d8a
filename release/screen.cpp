#include "release/screen.h"

namespace hostlayer::release {

bool show_screen(m::Frame& m, const Screen& screen) {
  m.local("T").kill();
  std::vector<std::string> items = screen.header_items;
  for (size_t i = 0; i < screen.lines.size(); ++i) {
    m.local("T", i + 1).set(std::string(screen.indent, ' ') + screen.lines[i]);
    items.push_back(fmt::format("@T({})", i + 1));
  }
  items.insert(items.end(), screen.fields.begin(), screen.fields.end());
  return app::show_form(m, {.items = join(items, ","), .position = screen.position, .style = screen.style});
}

void offer_field(m::Frame& m, const std::string& name, const app::Field& field, const m::Value& preset) {
  app::define_field(m, name, field);
  m.local(name).set(preset);
}

}  // namespace hostlayer::release
