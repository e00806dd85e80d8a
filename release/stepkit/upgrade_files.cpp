#include "release/stepkit/upgrade_files.h"

#include <map>

namespace hostlayer::release {

const std::array<GlobalFile, 5> global_files{{
    {".GBL1",
     {R"(DBTBL("SYSDEV",0)", R"(DBTBL("SYSDEV",1))", R"(DBTBL("SYSDEV",1,"A":"Yzzzz")",
      R"(DBTBL("SYSDEV",2))", R"(DBTBL("SYSDEV",2,"A":"Yzzzz")", R"(DBTBL("SYSDEV",3,"A":"Yzzzz")",
      R"(DBTBL("SYSDEV",4,"A":"Yzzzz")", R"(DBTBL("SYSDEV",5))", R"(DBTBL("SYSDEV",5,"A":"Yzzzz")",
      R"(DBTBL("SYSDEV",11)", R"(DBTBL("SYSDEV",13,"A":"Yzzzz")", R"(DBTBL("SYSDEV",13,"ZIP")"}},
    {".GBL2",
     {R"(KAVTBL(0,1:99999)", R"(KAVTBL(1,"%":"%Yzzzzz"))", R"(KAVTBL(1,"A":"Yzzzzz"))", R"(KAVTBL(2)",
      R"(KAVTBL(3)"}},
    {".GBL3", {R"(STBL("A":"Yzzzz")"}},
    {".GBL4", {R"(TRN("@a":"@yzzz",))", R"(TRN("a":"yzzzz",))"}},
    {".GBL5", {R"(UTBL("A":"Yzzzz"))", "CNVTBL"}},
}};

std::optional<std::string> version_name(std::string_view version) {
  static const std::map<std::string_view, std::string_view> names{
      {"3.5", "V35"}, {"3.6", "V36"}, {"4", "V40"},   {"4.1", "V41"},
      {"4.2", "V42"}, {"4.3", "V43"}, {"4.4", "V44"}, {"4.5", "V45"}};
  const auto found = names.find(version);
  if (found == names.end()) return std::nullopt;
  return std::string(found->second);
}

}  // namespace hostlayer::release
