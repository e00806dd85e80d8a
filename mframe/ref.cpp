#include "mframe/ref.h"

#include <algorithm>
#include <stdexcept>

#include "mframe/activation.h"

namespace hostlayer::m {

Ref Ref::in(std::string global_directory) const {
  if (!name_.is_global()) throw std::invalid_argument("Not a global: " + name_.variable);
  Ref other = *this;
  other.name_.environment = std::move(global_directory);
  return other;
}

std::string Ref::value() const {
  call_->new_expression().node(name_);
  return call_->evaluate();
}

std::string Ref::get(const Value& fallback) const {
  Request& request = call_->new_expression().code("$get(").node(name_);
  if (!fallback.text().empty()) request.code(",").value(fallback.text());
  request.code(")");
  return call_->evaluate();
}

std::optional<std::string> Ref::find() const {
  call_->new_request("find^%MFRAME").node(name_);
  const auto reply = call_->serve(2);
  if (!reply[1].ends_with('1')) return std::nullopt;
  return std::move(reply[0]);
}

int64_t Ref::data() const {
  call_->new_expression().code("$data(").node(name_).code(")");
  return m::as_integer(call_->evaluate());
}

void Ref::set(const Value& value) const {
  call_->new_request("set^%MFRAME").node(name_).code("=").value(value.text());
  call_->serve();
}

void Ref::set_piece(std::string_view delimiter, int64_t number, const Value& value) const {
  set(with_piece(get(), delimiter, number, value));
}

std::string Ref::increment(const Value& amount) const {
  call_->new_expression().code("$increment(").node(name_).code(",").value(amount.text()).code(")");
  return call_->evaluate();
}

void Ref::merge_from(const Ref& source) const {
  call_->new_request("merge^%MFRAME").node(name_).code("=").node(source.name_);
  call_->serve();
}

void Ref::kill() const {
  call_->new_request("kill^%MFRAME").node(name_);
  call_->serve();
}

std::string Ref::key_after(const Value& key) const {
  call_->new_expression().code("$order(").node(name_, &key.text()).code(")");
  return call_->evaluate();
}

std::string Ref::key_before(const Value& key) const {
  call_->new_expression().code("$order(").node(name_, &key.text()).code(",-1)");
  return call_->evaluate();
}

Walk<NextKey> Ref::keys() const { return Walk<NextKey>(*this); }
Walk<NextChild> Ref::children() const { return Walk<NextChild>(*this); }
Walk<NextNode> Ref::nodes() const { return Walk<NextNode>(*this); }

std::optional<Ref> Ref::next_node() const {
  call_->new_expression().code("$query(").node(name_).code(")");
  const std::string text = call_->evaluate();
  if (text.empty()) return std::nullopt;
  auto next = parse_node_name(text);
  if (!next) throw std::runtime_error("Cannot read the node name " + text);
  next->environment = name_.environment;
  return Ref(*call_, std::move(*next));
}

void Ref::lock() const {
  call_->new_request("lock^%MFRAME").code("+").node(name_);
  call_->serve();
}

bool Ref::try_lock(std::chrono::seconds timeout) const {
  const Value seconds = timeout.count();
  call_->new_request("trylock^%MFRAME").code("+").node(name_).code(":").value(seconds.text());
  return call_->serve(1).front() == "1";
}

void Ref::unlock() const {
  call_->new_request("lock^%MFRAME").code("-").node(name_);
  call_->serve();
}

std::optional<NextKey::Item> NextKey::next(const Ref& parent, const Item& key) {
  std::string next = parent.key_after(key);
  if (next.empty()) return std::nullopt;
  return next;
}

std::optional<NextChild::Item> NextChild::next(const Ref& parent, const Item& child) {
  const auto key = NextKey::next(parent, child.first);
  if (!key) return std::nullopt;
  return Item(*key, parent(*key));
}

std::optional<NextNode::Item> NextNode::next(const Ref& root, const Item& node) {
  auto next = node.next_node();
  const auto& prefix = root.name().subscripts;
  if (next && std::ranges::mismatch(prefix, next->name().subscripts).in1 != prefix.end()) return std::nullopt;
  return next;
}

}  // namespace hostlayer::m
