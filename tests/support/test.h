// What every test file includes.
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/support/environment.h"

namespace hostlayer::test {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class InEnvironment : public testing::Test {
 protected:
  struct Case {
    std::string expression;
    std::string value;
  };

  // Evaluates the M expressions in order in one process, after the lines of `set_up`.
  void expect_values(const std::vector<Case>& cases, const std::string& set_up = "") {
    const std::string separator = "\n<next>";
    std::string code = "use $principal:nowrap\n" + set_up + "\n";
    for (const Case& one : cases) code += "write " + one.expression + ",$char(10),\"<next>\" set $x=0\n";
    const auto values = split(env.run(code), separator);
    ASSERT_EQ(values.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(values[i], cases[i].value) << cases[i].expression;
  }

  Environment env;
};

}  // namespace hostlayer::test
