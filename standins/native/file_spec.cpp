#include "standins/native/file_spec.h"

#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace hostlayer::standins {
namespace {

bool is_name_character(char c) { return is_alphanumeric(c) || c == '_'; }

std::string expand_logical_name(std::string_view text) {
  std::string_view rest = text;
  const auto name = take_while(rest, [](char c) { return is_name_character(c) || c == '$'; });
  const char* value = std::getenv(replace_all(name, "$", "_").c_str());
  if (!value || !take_prefix(rest, ":")) return std::string(text);
  return as_prefix(value) + std::string(rest);
}

// A variable that is not set stays as it is written.
std::string expand_variables(std::string_view text) {
  std::string expanded;
  for (;;) {
    expanded += take_while(text, [](char c) { return c != '$'; });
    if (!take_prefix(text, "$")) return expanded;
    const std::string name(take_while(text, is_name_character));
    const char* value = std::getenv(name.c_str());
    expanded += value ? value : "$" + name;
  }
}

}  // namespace

FileSpec FileSpec::parse(std::string_view text, const std::string& current_directory) {
  FileSpec spec;
  if (const size_t mark = text.find("::"); mark != text.npos && text.find('/') > mark) {
    spec.node = text.substr(0, mark + 2);
    text.remove_prefix(mark + 2);
  }
  const auto path = (std::filesystem::path(current_directory) / expand_variables(expand_logical_name(text)))
                        .lexically_normal();
  spec.directory = as_prefix(path.parent_path().native());
  spec.name = path.stem();
  spec.type = path.extension();
  return spec;
}

}  // namespace hostlayer::standins
