// The form screens of the upgrade and its file builder: lines of text, each an item "@T(n)", and the
// fields behind them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/form.h"
#include "mframe/frame.h"

namespace hostlayer::release {

struct Screen {
  std::vector<std::string> header_items;  // Items before the text, such as "@HDG".
  std::vector<std::string> lines;
  int indent = 5;
  std::vector<std::string> fields;   // Defined with define_field() beforehand.
  std::optional<int> position;       // OLNTB
  std::optional<std::string> style;  // %NOPRMT
};

// Shows the screen through FORMSCRN, with its lines in T, which is killed first. False when the operator
// quit.
bool show_screen(m::Frame& m, const Screen& screen);

// Defines the field and sets its variable to the value that the screen offers.
void offer_field(m::Frame& m, const std::string& name, const app::Field& field, const m::Value& preset);

}  // namespace hostlayer::release
