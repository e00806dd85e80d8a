#include "envlib/scrnesc/keyboard.h"

#include <fmt/core.h>

#include <span>

#include "base/text.h"
#include "envlib/scrnesc/sequences.h"
#include "mframe/frame.h"

namespace hostlayer::scrnesc {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

constexpr Pair key_map[] = {
    {"CUU", "[A"},   {"CUD", "[B"},   {"CUF", "[C"},   {"CUB", "[D"},   {"ALT", "OP"},   {"SES", "OQ"},
    {"MNU", "OR"},   {"DUP", "OS"},   {"HLP", "[28~"}, {"END", "[29~"}, {"FND", "[1~"},  {"INS", "[2~"},
    {"REM", "[3~"},  {"SEL", "[4~"},  {"PUP", "[5~"},  {"PDN", "[6~"},  {"ESC", "[23~"}, {"BUF", "*[3~"},
    {"TOP", "*[5~"}, {"BOT", "*[6~"}, {"RCL", "*OS"},  {"ENT", "13"},   {"CLR", "21"},   {"DSP", "23"},
    {"PRN", "16"},   {"KYB", "11"},
};

constexpr Pair key_descriptions[] = {
    {"CUU", "Up_Arrow"},       {"CUD", "Down_Arrow"},     {"CUF", "Right_Arrow"},
    {"CUB", "Left_Arrow"},     {"ALT", "GOLD"},           {"MNU", "Menu"},
    {"DUP", "Duplicate"},      {"HLP", "Help"},           {"END", "End"},
    {"FND", "Find"},           {"INS", "Insert"},         {"REM", "Remove"},
    {"SEL", "Select"},         {"PUP", "Prev_Screen"},    {"PDN", "Next_Screen"},
    {"ESC", "Escape"},         {"SES", "Session"},        {"TOP", "Top"},
    {"BOT", "Bottom"},         {"BUF", "Buffer"},         {"RCL", "Recall"},
    {"ENT", "Enter"},          {"DSP", "Refresh_Screen"}, {"PRN", "Print"},
    {"KYB", "Keypad_Emulate"},
};

// "CRTL/K" is what the key has always been called here.
constexpr Pair key_caps[] = {
    {" ^ ", "[A"},          {" v ", "[B"},     {" -> ", "[C"},    {" <- ", "[D"},    {"PF1", "OP"},
    {"PF2", "OQ"},          {"PF3", "OR"},     {"PF4", "OS"},     {"Help", "[28~"},  {"Do", "[29~"},
    {"Find", "[1~"},        {"Insert", "[2~"}, {"Remove", "[3~"}, {"Select", "[4~"}, {"Prev_Screen", "[5~"},
    {"Next_Screen", "[6~"}, {"F6", "[17~"},    {"F7", "[18~"},    {"F8", "[19~"},    {"F9", "[20~"},
    {"F10", "[21~"},        {"F11", "[23~"},   {"F12", "[24~"},   {"F13", "[25~"},   {"F14", "[26~"},
    {"F17", "[31~"},        {"F18", "[32~"},   {"F19", "[33~"},   {"F20", "[34~"},   {"Return", "13"},
    {"CTRL/P", "16"},       {"CTRL/W", "23"},  {"CRTL/K", "11"},  {"", ""},
};

std::string joined(std::span<const Pair> pairs) {
  std::string text;
  for (const auto& [first, second] : pairs)
    text += fmt::format("{}{}|{}", text.empty() ? "" : "|", first, second);
  return text;
}

// The field behind the first occurrence of `mark`, which may end inside a field; empty without one.
std::string field_after(std::string_view table, std::string_view mark) {
  const size_t at = table.find(mark);
  return at == table.npos ? "" : m::piece(table.substr(at + mark.size()), "|", 1);
}

// The field in front of the first occurrence of `mark`; the last field when there is none.
std::string field_before(std::string_view table, std::string_view mark) {
  table = table.substr(0, table.find(mark));
  const size_t bar = table.rfind('|');
  return std::string(bar == table.npos ? table : table.substr(bar + 1));
}

std::string key_cap(const KeyTables& tables, std::string_view key, std::string_view suffix) {
  return suffix.empty() ? std::string(key) : field_before(tables.caps, fmt::format("|{}", suffix));
}

// The key cap of ALT, which the key must be pressed after.
std::string alt_prefix(const KeyTables& tables) {
  std::string suffix = field_after(tables.map, "ALT|");
  if (suffix.starts_with('*')) suffix.erase(0, 1);
  return fmt::format("[{}]", key_cap(tables, "ALT", suffix));
}

}  // namespace

const KeyTables& built_in_keys() {
  static const KeyTables tables{joined(key_map), joined(key_descriptions), joined(key_caps)};
  return tables;
}

std::vector<std::pair<std::string, std::string>> key_codes(std::string_view map) {
  std::vector<std::pair<std::string, std::string>> codes;
  const std::vector<std::string> fields = split(map, "|");
  for (size_t i = 0; i + 1 < fields.size() && !fields[i + 1].empty(); i += 2)
    codes.emplace_back(fields[i + 1], fields[i]);
  return codes;
}

std::string key_legend(const KeyTables& tables, std::string_view key_and_description) {
  const std::string key = m::piece(key_and_description, "|", 1);
  std::string description = m::piece(key_and_description, "|", 2);
  std::string suffix = field_after(tables.map, key + "|");
  std::string prefix;
  if (suffix.starts_with('*')) {
    suffix.erase(0, 1);
    prefix = alt_prefix(tables);
  }
  const std::string cap = key_cap(tables, key, suffix);
  if (description.empty()) description = field_after(tables.descriptions, key + "|");
  if (description == cap) description.clear();
  return fmt::format("{}[{}]{}{}", prefix, cap, description.empty() ? "" : "=", description);
}

std::string legend_line(const std::vector<std::string>& keys, const LegendLine& line) {
  std::string text = line.prefix.empty() ? "" : line.prefix + "  ";
  for (const std::string& key : keys) text += key_legend(built_in_keys(), key) + "  ";
  const int64_t width = line.last - line.first + 1;
  text.resize(std::max<int64_t>(width, 0), ' ');
  if (line.bare) return text;
  const std::string place = width < 80 ? cursor_to(line.first, 24) + erase_characters(width) : bottom_line();
  return place + reverse_video() + text + attributes_off();
}

namespace {

std::string map_for(m::Frame& m, const std::string& option) {
  if (!option.empty())
    if (auto site = m.global("DBCTL", "SYS", "%KBUIM", option).find()) return *site;
  return built_in_keys().map;
}

}  // namespace

M_ENTRY("KBL^%SCRNESC", [](m::Frame& m, const std::string& option) { return map_for(m, option); });
M_ENTRY("KBD^%SCRNESC", [] { return built_in_keys().descriptions; });
M_ENTRY("KBP^%SCRNESC", [] { return built_in_keys().caps; });

M_ENTRY("ZBINIT^%SCRNESC", [](m::Frame& m, const std::string& option) {
  for (const auto& [suffix, mnemonic] : key_codes(map_for(m, option))) m.local("%fkey", suffix).set(mnemonic);
});

M_ENTRY("FKDES^%SCRNESC", [](m::Frame& m, std::string_view key_and_description) {
  const KeyTables tables{m.local("KBL").value(), m.local("KBD").value(), m.local("KBP").value()};
  return key_legend(tables, key_and_description);
});

M_ENTRY("SHOWKEY^%SCRNESC", [](m::Frame& m, std::string prefix, int64_t first, int64_t last, bool bare) {
  std::vector<std::string> keys;
  for (const auto& [number, key] : m.local("ar").children()) keys.push_back(key.get());
  return legend_line(keys, {.prefix = std::move(prefix),
                            .first = or_default(first, 1),
                            .last = or_default(last, 80),
                            .bare = bare});
});

}  // namespace hostlayer::scrnesc
