// A node of a local or a global variable.
#pragma once

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "mframe/node_name.h"
#include "mframe/value.h"

namespace hostlayer::m {

class Activation;
template <typename Step>
class Walk;
struct NextKey;
struct NextChild;
struct NextNode;

// Only a name: every use asks M afresh. It comes from a Frame and must not outlive it.
//
//   const m::Ref queue = m.global("QUEUE", batch);
//   for (const auto& [job, record] : queue.children()) ...
//   queue(job).set_piece("|", 10, offset);
class Ref {
 public:
  // The node with these further subscripts.
  template <typename... Subscripts>
  Ref operator()(const Subscripts&... subscripts) const {
    Ref child = *this;
    (child.name_.subscripts.push_back(Value(subscripts).text()), ...);
    return child;
  }
  // The same global node in another global directory.
  Ref in(std::string global_directory) const;

  const NodeName& name() const { return name_; }

  // The value; the runtime's error when there is none.
  std::string value() const;
  // The value, or `fallback` when there is none.
  std::string get(const Value& fallback = {}) const;
  // The value, if there is one.
  std::optional<std::string> find() const;
  bool is_true() const { return m::is_true(get()); }
  int64_t as_integer() const { return m::as_integer(get()); }

  bool has_value() const { return data() % 2 != 0; }
  bool has_children() const { return data() >= 10; }
  bool exists() const { return data() != 0; }

  void set(const Value& value) const;
  void set_piece(std::string_view delimiter, int64_t number, const Value& value) const;
  // Adds in one indivisible step, and returns the sum.
  std::string increment(const Value& amount = 1) const;
  void merge_from(const Ref& source) const;
  void kill() const;

  // $ORDER: the subscript of the child that follows or precedes `key`; empty at either end.
  std::string key_after(const Value& key = {}) const;
  std::string key_before(const Value& key = {}) const;

  // These ranges take one step at a time, as a loop in M does, so the variable may change under them.
  // The children's subscripts. As with $ORDER, an empty subscript is passed over.
  Walk<NextKey> keys() const;
  // The children, as pairs of subscript and Ref.
  Walk<NextChild> children() const;
  // This node and every node below it that has a value, in collation order, as Refs.
  Walk<NextNode> nodes() const;
  // $QUERY: the variable's next node that has a value, below this one or not.
  std::optional<Ref> next_node() const;

  // Incremental locks on the node's name.
  void lock() const;
  [[nodiscard]] bool try_lock(std::chrono::seconds timeout) const;
  void unlock() const;

 private:
  friend class Frame;
  Ref(Activation& call, NodeName name) : call_(&call), name_(std::move(name)) {}

  int64_t data() const;

  Activation* call_;
  NodeName name_;
};

// A range of the items that Step's first() and next() give, until they give none.
template <typename Step>
class Walk {
 public:
  class Iterator {
   public:
    explicit Iterator(const Ref& parent) : parent_(&parent), item_(Step::first(parent)) {}
    const auto& operator*() const { return *item_; }
    void operator++() { item_ = Step::next(*parent_, *item_); }
    bool operator==(std::default_sentinel_t) const { return !item_; }

   private:
    const Ref* parent_;
    std::optional<typename Step::Item> item_;
  };

  explicit Walk(Ref parent) : parent_(std::move(parent)) {}
  Iterator begin() const { return Iterator(parent_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Ref parent_;
};

struct NextKey {
  using Item = std::string;
  static std::optional<Item> first(const Ref& parent) { return next(parent, ""); }
  static std::optional<Item> next(const Ref& parent, const Item& key);
};

struct NextChild {
  using Item = std::pair<std::string, Ref>;
  static std::optional<Item> first(const Ref& parent) { return next(parent, {"", parent}); }
  static std::optional<Item> next(const Ref& parent, const Item& child);
};

struct NextNode {
  using Item = Ref;
  static std::optional<Item> first(const Ref& root) { return root.has_value() ? root : next(root, root); }
  static std::optional<Item> next(const Ref& root, const Item& node);
};

}  // namespace hostlayer::m
