#include "hostbridge/arguments.h"

namespace hostbridge {
namespace {

STR_DESCRIPTOR load(const STR_DESCRIPTOR* at) {
  STR_DESCRIPTOR descriptor;
  std::memcpy(&descriptor, at, sizeof descriptor);
  return descriptor;
}

void set_length(STR_DESCRIPTOR* at, size_t length) {
  const xc_long_t value = static_cast<xc_long_t>(length);
  std::memcpy(reinterpret_cast<char*>(at) + offsetof(STR_DESCRIPTOR, length), &value, sizeof value);
}

}  // namespace

std::string_view bytes_of(const STR_DESCRIPTOR* in) {
  if (in == nullptr) return {};
  const STR_DESCRIPTOR descriptor = load(in);
  if (descriptor.address == nullptr || descriptor.length <= 0) return {};
  return {descriptor.address, static_cast<size_t>(descriptor.length)};
}

char* Output::room_for(size_t size) {
  if (at_ == nullptr) return nullptr;
  const STR_DESCRIPTOR descriptor = load(at_);
  const bool fits = descriptor.address != nullptr && size <= output_room;
  set_length(at_, fits ? size : 0);
  return fits ? descriptor.address : nullptr;
}

bool Output::put(std::string_view bytes) {
  char* room = room_for(bytes.size());
  if (room != nullptr && !bytes.empty()) std::memcpy(room, bytes.data(), bytes.size());
  return room != nullptr;
}

}  // namespace hostbridge
