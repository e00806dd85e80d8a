#include "mframe/request.h"

namespace hostlayer::m {

Request& Request::reset(std::string_view label) {
  label_ = label;
  expression_ = false;
  code_.clear();
  values_.clear();
  return *this;
}

Request& Request::reset_to_expression() {
  reset({});
  expression_ = true;
  return code("@$&hostlayer.resume($zl,");
}

Request& Request::code(std::string_view text) {
  code_ += text;
  return *this;
}

Request& Request::value(std::string_view value) {
  code("$&hostlayer.value($zl,").code(std::to_string(values_.size())).code(")");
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
