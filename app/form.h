// Screens of texts and fields, through the application's form reader FORMSCRN.
#pragma once

#include <optional>
#include <string>

#include "mframe/frame.h"

namespace hostlayer::app {

struct Field {
  int length = 0;
  char type = 'T';  // T text, L yes or no, D date, N number.
  std::string label;
  std::string check;  // M code, which finds the answer in X and may set ER and RM.
};

// Sets %TAB(name). The answer will land in the local of that name, whose value is offered.
void define_field(m::Frame& m, const std::string& name, const Field& field);

struct Form {
  std::string items;                 // %READ: "@HDR,,FIELD"
  std::optional<int> position;       // OLNTB; left as it is when not given.
  std::optional<std::string> style;  // %NOPRMT; likewise.
};

// False when the operator quit.
bool show_form(m::Frame& m, const Form& form);

}  // namespace hostlayer::app
