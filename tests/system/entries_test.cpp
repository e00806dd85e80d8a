// A label and its C++ body find each other by name at run time. This is what checks the names.

#include <regex>
#include <set>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

using Entries = InEnvironment;

TEST_F(Entries, EveryLabelHasABodyOfItsKindAndEveryBodyALabel) {
  const std::regex call(R"re(\$&\w+\.(begin|pure)\((?:\$zlevel,)?"([^"]*\^[^"]*)")re");
  std::set<std::string> labels;
  for (const std::string directory : {"/plugin/r/*.m", "/plugin/standins/r/*.m"})
    for (const std::string& file : matching_files(build_directory() + directory))
      for (const std::string& line : split_lines(env.read(file)))
        for (std::sregex_iterator at(line.begin(), line.end(), call), end; at != end; ++at)
          labels.insert(at->str(1) + " " + at->str(2));

  env.add_probe();
  const auto lines = split_lines(env.run("if $$NODENAM^%OSLAYER() \n do entries^PROBE()"));
  const std::set<std::string> bodies(lines.begin(), lines.end());
  for (const std::string& label : labels) EXPECT_TRUE(bodies.contains(label)) << "No body: " << label;
  for (const std::string& body : bodies) EXPECT_TRUE(labels.contains(body)) << "No label: " << body;
  EXPECT_THAT(bodies, testing::Contains("begin ^APPMAIN"));
}

}  // namespace
}  // namespace hostlayer::test
