// Many values in one text, between a byte that none of them holds, which M takes apart with $PIECE: a
// request then fetches them with one external call, and its code is the same whatever they are.
#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mframe/node_name.h"

namespace hostlayer::m {

using Bytes = std::bitset<256>;

Bytes bytes_of(std::string_view text);
std::optional<char> first_absent(const Bytes& bytes);

// The variables that a request's code NEWs are named by a letter and a suffix: a number, or one of
// "cdfinpt". The letter is the first that makes none of them the name of one of these nodes' variables.
// A node may be none.
char own_letter(std::span<const NodeName* const> nodes);

// A node's parts in the order that a request sends them: its environment, if it has one, then its
// subscripts.
void append_parts(std::vector<std::string_view>& parts, const NodeName& node);
size_t part_count(const NodeName& node);
// A reference to the node whose parts are these expressions, in that order.
std::string reference_to(const NodeName& node, std::span<const std::string> parts);
// What the code of a request needs to know of the node: its variable, and how many parts it has of each.
void append_shape(std::string& key, const NodeName& node);

// The codes of one kind of request, each made once for its shape. Shapes are few.
class ShapeCodes {
 public:
  template <typename Make>
  const std::string& find_or_make(std::string key, Make make) {
    if (codes_.size() > 1000) codes_.clear();
    const auto known = codes_.find(key);
    if (known != codes_.end()) return known->second;
    return codes_.emplace(std::move(key), make()).first->second;
  }

 private:
  std::unordered_map<std::string, std::string> codes_;
};

}  // namespace hostlayer::m
