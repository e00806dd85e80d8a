// Many values in one text, between a byte that none of them holds, which M takes apart with $PIECE: a
// request then fetches them with one external call, and its code is the same whatever they are.
#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string_view>

#include "mframe/node_name.h"

namespace hostlayer::m {

using Bytes = std::bitset<256>;

Bytes bytes_of(std::string_view text);
std::optional<char> first_absent(const Bytes& bytes);

// The variables that a request's code NEWs are named by a letter and a suffix: a number, or one of
// "cdfinpt". The letter is the first that makes none of them the name of one of these nodes' variables.
// A node may be none.
char own_letter(std::span<const NodeName* const> nodes);

}  // namespace hostlayer::m
