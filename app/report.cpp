#include "app/report.h"

namespace hostlayer::app {

void produce_report(m::Frame& m, const std::string& id, const std::string& block) {
  m.local("RID").set(id);
  m.local("%BLK").set(block);
  m.run("DRV^LISTGEN");
}

}  // namespace hostlayer::app
