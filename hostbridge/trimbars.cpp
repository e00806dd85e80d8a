// Trailing field separators off a record.

#include "hostbridge/descriptor.h"
#include "hostbridge/hostbridge.h"

// The status is left alone.
extern "C" void trimbars(int, STR_DESCRIPTOR* src, STR_DESCRIPTOR* dst, SLONG*) {
  std::string_view record = hostbridge::bytes_of(src);
  const size_t kept = record.find_last_not_of('|');
  if (!hostbridge::put(dst, record.substr(0, kept == record.npos ? 0 : kept + 1))) hostbridge::clear(dst);
}
