#include "app/form.h"

namespace hostlayer::app {

void define_field(m::Frame& m, const std::string& name, const Field& field) {
  m.local("%TAB", name)
      .set(fmt::format("|{}|||||{}||{}|{}", field.length, field.check, field.type, field.label));
}

bool show_form(m::Frame& m, const Form& form) {
  m.local("%READ").set(form.items);
  if (form.position) m.local("OLNTB").set(*form.position);
  if (form.style) m.local("%NOPRMT").set(*form.style);
  m.run("^FORMSCRN");
  return m.local("VFMQ").get() != "Q";
}

}  // namespace hostlayer::app
