#include "mframe/request.h"

namespace hostlayer::m {

Request& Request::reset(std::string_view label, long level) {
  label_ = label;
  expression_ = false;
  code_.clear();
  values_.clear();
  if (level != level_) {
    level_ = level;
    level_text_ = std::to_string(level);
  }
  return *this;
}

Request& Request::reset_to_expression(long level) {
  reset({}, level);
  expression_ = true;
  return code("@$&hostlayer.resume(").code(level_text_).code(",");
}

Request& Request::code(std::string_view text) {
  code_ += text;
  return *this;
}

Request& Request::value(std::string_view value) {
  code("$&hostlayer.value(").code(level_text_).code(",").code(std::to_string(values_.size())).code(")");
  return unnamed_value(value);
}

Request& Request::unnamed_value(std::string_view value) {
  values_.push_back(value);
  return *this;
}

Request& Request::node(const NodeName& name, const std::string* last) {
  if (name.environment)
    code("^|").value(*name.environment).code("|").code(std::string_view(name.variable).substr(1));
  else
    code(name.variable);
  const char* separator = "(";
  for (const std::string& subscript : name.subscripts) {
    code(separator).value(subscript);
    separator = ",";
  }
  if (last) code(separator).value(*last);
  return last || !name.subscripts.empty() ? code(")") : *this;
}

}  // namespace hostlayer::m
