// The MD5 digest of a string, in hexadecimal.

#include <md5.h>

#include <cstdint>

#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"

namespace {

constexpr SLONG done = 32, refused = 33;
constexpr size_t digits = 2 * MD5_DIGEST_LENGTH;

}  // namespace

// An `outlen` of 0 asks for nothing.
extern "C" void LumarisENC(int, STR_DESCRIPTOR* msg, STR_DESCRIPTOR* digest, SLONG* outlen, STR_DESCRIPTOR*,
                           SLONG* rc) {
  hostbridge::Output output(digest);
  if (hostbridge::get(outlen) == 0) {
    output.clear();
    hostbridge::set(rc, refused);
    return;
  }
  const std::string_view bytes = hostbridge::bytes_of(msg);
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint8_t sum[MD5_DIGEST_LENGTH];
  MD5Final(sum, &context);
  char hex[digits + 1];
  for (size_t at = 0; at < MD5_DIGEST_LENGTH; ++at) {
    hex[2 * at] = "0123456789abcdef"[sum[at] >> 4];
    hex[2 * at + 1] = "0123456789abcdef"[sum[at] & 0xF];
  }
  hex[digits] = '\0';
  // The zero byte goes behind the digits, not into the length.
  output.put({hex, sizeof hex});
  output.room_for(digits);
  hostbridge::set(outlen, digits);
  hostbridge::set(rc, done);
}
