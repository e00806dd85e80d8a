// Bytes to hexadecimal text and back.

#include "hostbridge/descriptor.h"
#include "hostbridge/hostbridge.h"

using hostbridge::bytes_of;

extern "C" char gethexvalue(int i) { return "0123456789ABCDEF"[i & 0xF]; }

extern "C" int getdecvalue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

extern "C" void dec2hex(int, STR_DESCRIPTOR* str_d, STR_DESCRIPTOR* str_d2, SLONG* rc) {
  const std::string_view bytes = bytes_of(str_d);
  char* hex = bytes.empty() ? nullptr : hostbridge::room_for(str_d2, 2 * bytes.size());
  if (hex == nullptr) {
    hostbridge::clear(str_d2);
    *rc = 0;
    return;
  }
  for (const unsigned char byte : bytes) {
    *hex++ = gethexvalue(byte / 16);
    *hex++ = gethexvalue(byte % 16);
  }
  *rc = 1;
}

// Lower case is taken as well. An odd length or any other character refuses the text.
extern "C" void hex2dec(int, STR_DESCRIPTOR* str_d, STR_DESCRIPTOR* str_d2, SLONG* rc) {
  const std::string_view hex = bytes_of(str_d);
  char* bytes = hex.empty() || hex.size() % 2 != 0 ? nullptr : hostbridge::room_for(str_d2, hex.size() / 2);
  *rc = 0;
  if (bytes == nullptr) return hostbridge::clear(str_d2);
  const auto digit = [](char c) { return getdecvalue(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c); };
  for (size_t at = 0; at < hex.size(); at += 2) {
    const int high = digit(hex[at]), low = digit(hex[at + 1]);
    if (high < 0 || low < 0) return hostbridge::clear(str_d2);
    *bytes++ = static_cast<char>(high * 16 + low);
  }
  *rc = 1;
}
