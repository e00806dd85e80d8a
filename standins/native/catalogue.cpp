// Stand-ins for TEXTCAT, the application's message catalogue, and %BASE16, its hexadecimal conversions.

#include <charconv>

#include "mframe/frame.h"

namespace hostlayer::standins {
namespace {

struct Message {
  int number;
  const char* text;  // "{}" is the parameter.
};

constexpr Message messages[] = {
    {2799, "Cannot open the file {}"},
    {4304, "Sending the command to message manager {}"},
};

std::string message(int64_t number, const std::string& parameter) {
  for (const auto& [known, text] : messages)
    if (known == number) return fmt::format(fmt::runtime(text), parameter);
  return fmt::format("Message {} {}", number, parameter);
}

std::string hexadecimal_to_decimal(std::string_view hex) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (hex.empty() || error != std::errc() || end != hex.data() + hex.size()) return "";
  return std::to_string(value);
}

}  // namespace

M_ENTRY("^TEXTCAT", message);
M_ENTRY("HEXDEC^%BASE16", hexadecimal_to_decimal);

}  // namespace hostlayer::standins
