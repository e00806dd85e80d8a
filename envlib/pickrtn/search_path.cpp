#include "envlib/pickrtn/search_path.h"

#include <cstdlib>

#include "base/text.h"

namespace hostlayer::pickrtn {
namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
constexpr bool is_name_character(char c) { return is_alphanumeric(c) || c == '_'; }

// "$name" becomes the variable's value; an undefined one stays as it is.
std::string expand_variables(std::string_view text) {
  std::string expanded;
  while (!text.empty()) {
    expanded += take_while(text, [](char c) { return c != '$'; });
    if (text.empty()) break;
    text.remove_prefix(1);
    const std::string name(take_while(text, is_name_character));
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    expanded += value ? std::string(value) : '$' + name;
  }
  return expanded;
}

std::string take_name(std::string_view& text) {
  return expand_variables(take_while(text, [](char c) { return !is_blank(c) && c != '(' && c != ')'; }));
}

void skip_blanks(std::string_view& text) { take_while(text, is_blank); }

}  // namespace

std::string_view file_type(FileKind kind) { return kind == FileKind::source ? ".m" : ".o"; }

std::vector<PathElement> parse_search_path(std::string_view text) {
  std::vector<PathElement> elements;
  for (skip_blanks(text); !text.empty(); skip_blanks(text)) {
    PathElement element;
    element.objects = take_name(text);
    // "objects*" only asks the runtime to relink from the directory by itself.
    if (element.objects.ends_with('*')) element.objects.pop_back();
    element.is_library = element.objects.ends_with(".so");
    if (take_prefix(text, "(")) {
      for (skip_blanks(text); !text.empty() && !take_prefix(text, ")"); skip_blanks(text)) {
        std::string source = take_name(text);
        if (!source.empty()) element.sources.push_back(std::move(source));
      }
    } else if (!element.is_library) {
      element.sources.push_back(element.objects);
    }
    take_while(text, [](char c) { return c == ')'; });
    if (!element.objects.empty() || !element.sources.empty()) elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<std::string> directories(std::string_view zroutines, FileKind kind) {
  const std::vector<PathElement> elements = parse_search_path(zroutines);
  if (elements.empty()) return {""};
  std::vector<std::string> found;
  for (const PathElement& element : elements) {
    if (kind == FileKind::source)
      found.insert(found.end(), element.sources.begin(), element.sources.end());
    else if (!element.is_library && !element.objects.empty())
      found.push_back(element.objects);
  }
  return found;
}

std::string file_stem(std::string_view routine) {
  std::string stem(routine);
  if (stem.starts_with('%')) stem[0] = '_';
  return stem;
}

std::string routine_of_stem(std::string_view stem) {
  std::string routine(stem);
  if (routine.starts_with('_')) routine[0] = '%';
  return routine;
}

}  // namespace hostlayer::pickrtn
