// The MD5 digest of a string, in hexadecimal.

#include <md5.h>

#include <cstdint>

#include "hostbridge/hostbridge.h"

namespace {

constexpr SLONG done = 32, refused = 33;
constexpr xc_long_t digits = 2 * MD5_DIGEST_LENGTH;

}  // namespace

// An `outlen` of 0 asks for nothing.
extern "C" void LumarisENC(int, STR_DESCRIPTOR* msg, STR_DESCRIPTOR* digest, SLONG* outlen, STR_DESCRIPTOR*,
                           SLONG* rc) {
  if (*outlen == 0) {
    digest->length = 0;
    *rc = refused;
    return;
  }
  MD5_CTX context;
  MD5Init(&context);
  if (msg->address != nullptr && msg->length > 0)
    MD5Update(&context, reinterpret_cast<const uint8_t*>(msg->address), static_cast<size_t>(msg->length));
  uint8_t bytes[MD5_DIGEST_LENGTH];
  MD5Final(bytes, &context);
  char* hex = digest->address;
  for (const uint8_t byte : bytes) {
    *hex++ = "0123456789abcdef"[byte >> 4];
    *hex++ = "0123456789abcdef"[byte & 0xF];
  }
  *hex = '\0';
  digest->length = digits;
  *outlen = digits;
  *rc = done;
}
