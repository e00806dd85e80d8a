// What a C++ body asks of the serving routine, %MFRAME. Internal to mframe/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mframe/node_name.h"

namespace hostlayer::m {

// A label of the serving routine, and the text that the label runs by indirection. Values are never part
// of that text: it fetches them by number. So no value can become code, and the runtime, which compiles
// each distinct text once, meets few of them.
class Request {
 public:
  // Starts afresh, and keeps the buffers. `level` is the $ZLEVEL of the frame that serves the request.
  Request& reset(std::string_view label, long level);
  // Starts afresh with a request for the value of an expression, which the caller adds. Its text is
  // itself the argument of the GOTO that serves it, which resumes the body with the value.
  Request& reset_to_expression(long level);

  Request& code(std::string_view text);
  // An expression for the value, which must stay alive until the request has been served.
  Request& value(std::string_view value);
  // A value that the label fetches itself.
  Request& unnamed_value(std::string_view value);
  // A reference to the node, or to its child `last`.
  Request& node(const NodeName& name, const std::string* last = nullptr);

  bool is_expression() const { return expression_; }
  // What the serving routine goes to next: the label, or the text of an expression's request.
  std::string_view target() const { return expression_ ? code_ : label_; }
  const std::string& code() const { return code_; }
  std::string_view value_at(size_t index) const { return index < values_.size() ? values_[index] : ""; }

 private:
  std::string_view label_;
  bool expression_ = false;
  // The level, which the request's text names itself: its evaluation may come before the frame that
  // serves it (DO @ takes its label from the text first), and $ZLEVEL counts the frames at each use.
  long level_ = -1;
  std::string level_text_;
  std::string code_;
  std::vector<std::string_view> values_;
};

}  // namespace hostlayer::m
