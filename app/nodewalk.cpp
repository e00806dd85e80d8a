#include "app/nodewalk.h"

#include "base/text.h"

namespace hostlayer::app {

CheckedSpecification check_specification(m::Frame& m, const std::string& specification) {
  m.local("%G").set(specification);
  m.local("ER").set(0);
  m.run("GPVER^%NODEWALK");
  return {.valid = !m.local("ER").is_true(), .depth = m.local("%DEPTH").get(), .text = m.local("%G").get()};
}

std::optional<std::vector<std::string>> specification_subscripts(m::Frame& m,
                                                                 const std::string& specification) {
  m.local("%GLOB").set(before(specification, "("));
  m.local("%X").set(after(specification, "("));
  m.local("%START").kill();
  m.run("GPMAIN^%NODEWALK");
  if (m.local("%LOW").get() == "-2") return std::nullopt;
  std::vector<std::string> subscripts;
  for (int level = 1;; ++level) {
    std::optional<std::string> start = m.local("%START", level).find();
    if (!start) return subscripts;
    subscripts.push_back(std::move(*start));
  }
}

std::optional<std::string> specification_error(m::Frame& m, const std::string& specification) {
  m.local("ER").set(0);
  m.run("VALID^%NODEWALK", specification);
  if (!m.local("ER").is_true()) return std::nullopt;
  return m.local("RM").get();
}

void walk_nodes(m::Frame& m, const std::string& specification, const std::string& callback) {
  m.run("OUTPUT^%NODEWALK", specification, "X", callback);
}

}  // namespace hostlayer::app
