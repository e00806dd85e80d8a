#include "hostbridge/descriptor.h"

#include <cstring>

namespace hostbridge {

char* room_for(STR_DESCRIPTOR* out, size_t size) {
  if (out == nullptr || out->address == nullptr) return nullptr;
  if (size > output_room) {
    out->length = 0;
    return nullptr;
  }
  out->length = static_cast<xc_long_t>(size);
  return out->address;
}

bool put(STR_DESCRIPTOR* out, std::string_view bytes) {
  char* room = room_for(out, bytes.size());
  if (room == nullptr) return false;
  if (!bytes.empty()) std::memcpy(room, bytes.data(), bytes.size());
  return true;
}

void clear(STR_DESCRIPTOR* out) {
  if (out != nullptr) out->length = 0;
}

}  // namespace hostbridge
