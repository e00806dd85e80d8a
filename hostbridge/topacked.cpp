// A decimal number in text to a packed-decimal field: two digits a byte, the sign in the last half-byte.

#include <optional>
#include <string>

#include "hostbridge/arguments.h"
#include "hostbridge/hostbridge.h"

namespace {

constexpr unsigned char positive = 0xC, negative = 0xD;

// The field of `size` bytes for the text, or nothing for a text that it cannot hold: an optional sign, then
// at most 2 * size - 1 digits and any number of points (which are not recorded), 2 * size characters in all.
std::optional<std::string> packed(std::string_view text, size_t size) {
  unsigned char sign = positive;
  if (text.starts_with('+') || text.starts_with('-')) {
    sign = text.front() == '-' ? negative : positive;
    text.remove_prefix(1);
  }
  if (text.size() > 2 * size) return std::nullopt;
  std::string field(size, '\0');
  field.back() = static_cast<char>(sign);
  size_t nibble = 2 * size - 1;  // Counted from the left; the last one holds the sign.
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (*c == '.') continue;
    if (*c < '0' || *c > '9' || nibble == 0) return std::nullopt;
    --nibble;
    const int digit = *c - '0';
    field[nibble / 2] = static_cast<char>(field[nibble / 2] | (nibble % 2 == 0 ? digit << 4 : digit));
  }
  return field;
}

}  // namespace

extern "C" void topacked(int, STR_DESCRIPTOR* inText, STR_DESCRIPTOR* Packed, int BufSize, int* rc) {
  hostbridge::Output output(Packed);
  hostbridge::set(rc, -1);
  if (inText == nullptr || BufSize < 1 || static_cast<size_t>(BufSize) > hostbridge::output_room)
    return output.clear();
  try {
    const auto field = packed(hostbridge::bytes_of(inText), BufSize);
    if (field && output.put(*field))
      hostbridge::set(rc, 1);
    else
      output.clear();
  } catch (...) {
    output.clear();
  }
}
