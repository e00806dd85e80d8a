// Reading and writing the runtime's string descriptors, and keeping C++ exceptions inside the library.
#pragma once

#include <cstddef>
#include <exception>
#include <string_view>

#include "hostbridge/kavtype.h"

namespace hostbridge {

// The room that our call table gives an output: the longest M string. No result is longer.
inline constexpr size_t output_room = 1 << 20;

// The bytes of an input; none when it has no buffer or no positive length.
inline std::string_view bytes_of(const STR_DESCRIPTOR* in) {
  if (in == nullptr || in->address == nullptr || in->length <= 0) return {};
  return {in->address, static_cast<size_t>(in->length)};
}

// Copies `bytes` into an output. False, with the output emptied, when they do not fit in `output_room`.
bool put(STR_DESCRIPTOR* out, std::string_view bytes);
// An output that takes no result still gets a length, or the runtime would hand over its whole buffer.
void clear(STR_DESCRIPTOR* out);

// The buffer for an output of `size` bytes; null, with the output emptied, when it would not fit.
char* room_for(STR_DESCRIPTOR* out, size_t size);

}  // namespace hostbridge
