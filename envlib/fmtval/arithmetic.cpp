#include "envlib/fmtval/arithmetic.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "app/errors.h"

namespace hostlayer::fmtval {
namespace {

struct Multiplier {
  char letter;
  std::string_view factor;
};
constexpr std::array multipliers{Multiplier{'H', "100"}, Multiplier{'K', "1000"}, Multiplier{'M', "1000000"}};

// What a multiplier takes as its number, scanning leftwards.
constexpr std::string_view number_characters = "0123456789+-.";

// Deeper parentheses than any operator types; the limit keeps a hostile text from costing memory.
constexpr size_t max_depth = 64;

// The expression in the order of a stack machine.
struct Operand {
  std::string number;
};
struct Negation {};
struct Operation {
  std::string operation;
};
using Step = std::variant<Operand, Negation, Operation>;
using Steps = std::vector<Step>;

bool is_operator(char c) { return std::string_view("+-*/\\#").find(c) != std::string_view::npos; }

// An M number: digits with an optional point, at least one digit, and an optional exponent.
std::optional<std::string> take_number(std::string_view& text) {
  const std::string_view start = text;
  const size_t whole = take_while(text, is_digit).size();
  const size_t fraction = take_prefix(text, ".") ? take_while(text, is_digit).size() : 0;
  if (whole + fraction == 0) return std::nullopt;
  if (take_prefix(text, "E")) {
    if (!take_prefix(text, "+")) take_prefix(text, "-");
    if (take_while(text, is_digit).empty()) return std::nullopt;
  }
  return std::string(start.substr(0, start.size() - text.size()));
}

class Parser {
 public:
  std::optional<Steps> parse(std::string_view text) {
    while (!text.empty()) {
      if (!(expecting_operand_ ? take_operand(text) : take_operator(text))) return std::nullopt;
    }
    if (expecting_operand_ || levels_.size() != 1) return std::nullopt;
    return std::move(steps_);
  }

 private:
  // One pair of parentheses, or the whole.
  struct Level {
    bool negative = false;  // The signs in front of the operand to come.
    bool has_left = false;
    std::string operation;  // Between the left operand and the one to come.
  };

  bool take_operand(std::string_view& text) {
    const char c = text.front();
    if (c == '+' || c == '-') {
      levels_.back().negative ^= c == '-';
      text.remove_prefix(1);
      return true;
    }
    if (c == '(') {
      if (levels_.size() == max_depth) return false;
      levels_.emplace_back();
      text.remove_prefix(1);
      return true;
    }
    const auto number = take_number(text);
    if (!number) return false;
    steps_.push_back(Operand{*number});
    finish_operand();
    return true;
  }

  bool take_operator(std::string_view& text) {
    const char c = text.front();
    text.remove_prefix(1);
    if (is_operator(c)) {
      levels_.back().operation = c;
      expecting_operand_ = true;
      return true;
    }
    if (c != ')' || levels_.size() == 1) return false;
    levels_.pop_back();
    finish_operand();
    return true;
  }

  // The operand's value is on the stack: apply the signs before it, and the operation before those.
  void finish_operand() {
    Level& level = levels_.back();
    if (level.negative) steps_.push_back(Negation{});
    if (level.has_left) steps_.push_back(Operation{level.operation});
    level = {.has_left = true};
    expecting_operand_ = false;
  }

  Steps steps_;
  std::vector<Level> levels_{1};
  bool expecting_operand_ = true;
};

std::string run(m::Frame& m, const Steps& steps) {
  std::vector<std::string> stack;
  for (const Step& step : steps) {
    if (const auto* operand = std::get_if<Operand>(&step)) {
      stack.push_back(operand->number);
    } else if (std::holds_alternative<Negation>(step)) {
      stack.back() = m.compute(0, "-", stack.back());
    } else {
      const std::string right = std::move(stack.back());
      stack.pop_back();
      stack.back() = m.compute(stack.back(), std::get<Operation>(step).operation, right);
    }
  }
  // A lone number is still as it was typed.
  return m::is_canonical_number(stack.back()) ? stack.back() : m.compute(stack.back(), "+", 0);
}

}  // namespace

std::string expand_multipliers(std::string_view text) {
  std::string expanded(text);
  for (const auto& [letter, factor] : multipliers) {
    std::string result;
    for (const char c : expanded) {
      if (c != letter) {
        result += c;
        continue;
      }
      const size_t before = result.find_last_not_of(number_characters);
      const size_t start = before == result.npos ? 0 : before + 1;
      const std::string number = result.substr(start);
      result.erase(start);
      result.append("+(").append(number).append("*").append(factor).append(")");
    }
    expanded = std::move(result);
  }
  return expanded;
}

std::string typed_arithmetic(m::Frame& m, std::string_view text, const std::string& decimals) {
  const auto steps = Parser().parse(expand_multipliers(text));
  if (!steps) return "";
  std::string value;
  const auto failure = app::attempt(m, [&] {
    value = run(m, *steps);
    if (m::is_true(decimals)) value = m.intrinsic("$justify", value, 0, decimals);
  });
  return failure ? "" : value;
}

}  // namespace hostlayer::fmtval
