// What the commands of a Frame take and give, besides plain values.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "mframe/value.h"

namespace hostlayer::m {

// One argument in a call of M code: a value, a local by reference, or nothing (std::nullopt).
struct Actual {
  enum class Kind { value, reference, omitted };

  template <std::convertible_to<Value> Type>
  Actual(const Type& value) : text(Value(value).text()) {}
  Actual(std::nullopt_t) : kind(Kind::omitted) {}
  template <typename Type>
  Actual(const std::optional<Type>& value) : Actual(value ? Actual(*value) : Actual(std::nullopt)) {}
  Actual(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}

  Kind kind = Kind::value;
  std::string text;
};

inline Actual by_reference(std::string local) { return {Actual::Kind::reference, std::move(local)}; }

// A device parameter of OPEN, USE or CLOSE: {"newversion", {"width", 132}}.
struct DeviceParameter {
  DeviceParameter(const char* keyword) : code(keyword) {}
  DeviceParameter(const char* keyword, Value value) : code(keyword), value(std::move(value)) {}

  std::string code;
  std::optional<Value> value;
};
using DeviceParameters = std::vector<DeviceParameter>;

// One item of a WRITE: a value, or newline, form_feed or tab().
struct Output {
  enum class Kind { value, newline, form_feed, tab };

  template <std::convertible_to<Value> Type>
  Output(const Type& value) : text(Value(value).text()) {}
  Output(Kind kind, std::string column = {}) : kind(kind), text(std::move(column)) {}

  Kind kind = Kind::value;
  std::string text;
};

inline constexpr Output::Kind newline = Output::Kind::newline;
inline constexpr Output::Kind form_feed = Output::Kind::form_feed;
inline Output tab(int64_t column) { return {Output::Kind::tab, std::to_string(column)}; }

using Timeout = std::optional<std::chrono::seconds>;

// The outcome of a READ.
struct Input {
  std::string text;
  std::string terminator;  // $ZB: the key or the escape sequence that ended it.
  bool timed_out = false;
  bool at_end = false;  // Of the file, or of the input. Reading again is harmless and says the same.
};

// $HOROLOG.
struct Horolog {
  int64_t day = 0;
  int64_t seconds = 0;

  std::string text() const { return std::to_string(day) + ',' + std::to_string(seconds); }
};

}  // namespace hostlayer::m
