// Trailing field separators off a record.

#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"

// The status is left alone.
extern "C" void trimbars(int, STR_DESCRIPTOR* src, STR_DESCRIPTOR* dst, SLONG*) {
  const std::string_view record = hostbridge::bytes_of(src);
  const size_t kept = record.find_last_not_of('|');
  hostbridge::Output(dst).put(record.substr(0, kept == record.npos ? 0 : kept + 1));
}
