#include "envlib/fmtval/typed_codes.h"

#include <array>
#include <cstdint>

namespace hostlayer::fmtval {
namespace {

// The runtime's pattern codes A, N, P and C of every byte, which its character set decides.
class CharacterClasses {
 public:
  explicit CharacterClasses(m::Frame& m) {
    for (int code = 0; code < 256; ++code) {
      for (size_t kind = 0; kind < kinds.size(); ++kind) {
        const std::string pattern{'1', kinds[kind]};
        if (m.matches(std::string(1, static_cast<char>(code)), pattern)) classes_[code] |= 1 << kind;
      }
    }
  }

  bool is_letter(char c) const { return has(c, letter); }
  bool is_digit(char c) const { return has(c, digit); }
  bool is_punctuation_or_control(char c) const { return has(c, digit | punctuation | control); }

  size_t digits_at_front(std::string_view text) const {
    size_t count = 0;
    while (count < text.size() && is_digit(text[count])) ++count;
    return count;
  }

 private:
  static constexpr std::string_view kinds = "ANPC";
  static constexpr uint8_t letter = 1, digit = 2, punctuation = 4, control = 8;

  bool has(char c, uint8_t kind) const { return (classes_[static_cast<unsigned char>(c)] & kind) != 0; }

  std::array<uint8_t, 256> classes_{};
};

// Asked of the runtime once, at the first use.
const CharacterClasses& classes(m::Frame& m) {
  static const CharacterClasses asked(m);
  return asked;
}

// .N1A1N.E, .N1"H", .N1"K" or .N1"M".
bool is_multiplied_number(const CharacterClasses& is, std::string_view text) {
  const size_t digits = is.digits_at_front(text);
  if (digits + 1 == text.size()) return std::string_view("HKM").find(text.back()) != std::string_view::npos;
  return digits + 1 < text.size() && is.is_letter(text[digits]) && is.is_digit(text[digits + 1]);
}

// 1E.NPC1A.E: since no letter is a digit, punctuation or control, the first character after the first
// that is none of these must be the letter.
bool has_letter_behind_punctuation(const CharacterClasses& is, std::string_view text) {
  size_t at = 1;
  while (at < text.size() && is.is_punctuation_or_control(text[at])) ++at;
  return at < text.size() && is.is_letter(text[at]);
}

}  // namespace

bool is_typed_code(m::Frame& m, std::string_view text) {
  const CharacterClasses& is = classes(m);
  if (text.empty()) return false;
  if (text.size() == 1 && is.is_letter(text[0])) return true;
  if (text[0] == '*') return true;
  if (text.size() > 1 && is.is_letter(text[0]) && text[1] == '-') return true;
  const size_t digits = is.digits_at_front(text);
  if (digits > 0 && digits < text.size() && text[digits] == '-') return true;
  return has_letter_behind_punctuation(is, text) && !is_multiplied_number(is, text);
}

}  // namespace hostlayer::fmtval
