#include "mframe/set_batch.h"

#include <algorithm>

#include "base/text.h"
#include "mframe/activation.h"
#include "mframe/joined.h"

namespace hostlayer::m {
namespace {

// A batch's text is compiled once for each shape. Its values are fetched by a call each, unless they go
// in one text.
constexpr size_t most_sets = 16;
constexpr size_t most_values = 64;
// The runtime refuses more as it compiles the text, which would then set none of the batch.
constexpr size_t most_subscripts = 31;

// A series's values go to M in texts of up to this many, between delimiters. The runtime remembers where
// the pieces of a text begin for about 80 of them, so $PIECE finds each one without searching the text
// from its start.
constexpr size_t most_in_a_text = 64;

// The first of the shortest texts that do not occur in the value, which holds every byte. It holds
// fewer texts of three bytes than there are.
std::string absent_from(std::string_view value) {
  for (size_t length = 2;; ++length) {
    std::vector<bool> seen(size_t{1} << (8 * length));
    for (size_t i = 0; i + length <= value.size(); ++i) {
      size_t code = 0;
      for (size_t k = 0; k < length; ++k) code = code << 8 | static_cast<unsigned char>(value[i + k]);
      seen[code] = true;
    }
    for (size_t code = 0; code < seen.size(); ++code) {
      if (seen[code]) continue;
      std::string text;
      for (size_t k = length; k-- > 0;) text += static_cast<char>(code >> (8 * k) & 0xff);
      return text;
    }
  }
}

using Text = SeriesText;

// The texts of values that each end in the delimiter, which none of them holds: views of `joined`.
std::vector<Text> texts_of(std::string_view joined, const std::string_view& delimiter) {
  std::vector<Text> texts;
  while (!joined.empty()) {
    size_t end = 0, next = 0;  // The end of the text's last value, and the start of the next one.
    for (size_t count = 0; count < most_in_a_text && next < joined.size(); ++count) {
      const size_t stop = std::min(joined.find(delimiter[0], next), joined.size());
      if (count > 0 && stop > max_string_length) break;
      end = stop;
      next = stop + 1;
    }
    texts.push_back({delimiter, joined.substr(0, end)});
    joined.remove_prefix(std::min(next, joined.size()));
  }
  return texts;
}

// The texts of values that hold every byte between them, each text with a delimiter of its own, which
// `delimiters` keeps.
std::vector<Text> texts_of(std::span<const std::string> values, std::vector<std::string>& delimiters,
                           std::vector<std::string>& joined) {
  std::vector<Text> texts;
  for (size_t begin = 0, end; begin < values.size(); begin = end) {
    // As many values as leave a byte that none of them holds, and fit in a string.
    Bytes held = bytes_of(values[begin]);
    size_t length = values[begin].size();
    for (end = begin + 1; end < values.size() && end - begin < most_in_a_text; ++end) {
      const Bytes with = held | bytes_of(values[end]);
      length += 1 + values[end].size();
      if (with.all() || length > max_string_length) break;
      held = with;
    }
    const std::optional<char> delimiter = first_absent(held);
    delimiters.push_back(delimiter ? std::string(1, *delimiter) : absent_from(values[begin]));
    std::string& text = joined.emplace_back();
    for (size_t i = begin; i < end; ++i) text.append(i > begin ? delimiters.back() : "").append(values[i]);
  }
  for (size_t i = 0; i < joined.size(); ++i) texts.push_back({delimiters[i], joined[i]});
  return texts;
}

// What a series request's code depends on, which makes it the same for routine after routine.
struct SeriesShape {
  std::vector<const NodeName*> nodes;  // The series's node, or none for a batch of sets, then the sets'.
  bool kill_first = false;
  size_t texts = 0;
  std::optional<char> common;   // The delimiter that all texts share.
  std::optional<char> between;  // The one between the other values, which then go as one text.

  std::string key() const {
    std::string key;
    for (const NodeName* node : nodes)
      if (!node)
        key.append("-;");
      else
        append_shape(key, *node);
    key.append(kill_first ? "k" : "-").append(std::to_string(std::min<size_t>(texts, 2)));
    key.append({common.value_or('\0'), common ? 'c' : '-', between.value_or('\0'), between ? 'b' : '-'});
    return key;
  }
};

// The code: NEWs its own variables, kills, makes the other sets, and stores the texts' pieces in a loop.
// The values that it fetches are those of the nodes in turn, each its environment and then its
// subscripts and, for a set, its value; then the first subscript of the series and the number of the last
// text. They are all in the first value where `between` is set. The texts follow, each after its own
// delimiter unless they share one.
std::string series_code(const SeriesShape& shape) {
  const NodeName* const series = shape.nodes.front();
  const char letter = own_letter(shape.nodes);
  const auto own = [&](std::string_view suffix) { return letter + std::string(suffix); };
  const std::string f = own("f"), c = own("c"), d = own("d"), t = own("t"), i = own("i"), p = own("p");
  size_t used = 0;
  const auto next_value = [&] {
    return shape.between
               ? fmt::format("$piece({},$char({}),{})", p, static_cast<unsigned char>(*shape.between), ++used)
               : fmt::format("$&hostlayer.value($zl,{})", used++);
  };
  const auto fetch_node = [&](const NodeName& name) {
    std::vector<std::string> parts;
    for (size_t k = 0; k < part_count(name); ++k) parts.push_back(next_value());
    return parts;
  };

  std::vector<std::string> names, sets;
  std::string code;
  if (shape.between) code += fmt::format(" set {}=$&hostlayer.value($zl,0)", p);
  // The node's environment and subscripts go into variables of its own, for the loop.
  std::vector<std::string> copies;
  for (const std::string& part : series ? fetch_node(*series) : std::vector<std::string>()) {
    copies.push_back(own(std::to_string(copies.size())));
    sets.push_back(copies.back() + "=" + part);
  }
  if (!sets.empty()) code += " set " + join(sets, ",");
  if (shape.kill_first) code += " kill " + reference_to(*series, copies);
  sets.clear();
  for (const NodeName* set : std::span(shape.nodes).subspan(1)) {
    const std::vector<std::string> parts = fetch_node(*set);
    sets.push_back(reference_to(*set, parts) + "=" + next_value());
  }
  if (!sets.empty()) code += " set " + join(sets, ",");
  names = copies;
  if (shape.texts > 0) {
    // f is one before the subscript of the text's first value, and n its number of values.
    const std::string n = own("n");
    names.insert(names.end(), {f, t, i});
    code += fmt::format(" set {}={}-1", f, next_value());
    const std::string last = next_value();
    const size_t first_text = shape.between ? 1 : used;
    std::string delimiter = d;
    if (shape.common)
      delimiter = fmt::format("$char({})", static_cast<unsigned char>(*shape.common));
    else
      names.push_back(d);
    std::string count = fmt::format("$length({},{})", t, delimiter);
    if (shape.common && shape.texts == 1) {
      code += fmt::format(",{}=$&hostlayer.value($zl,{})", t, first_text);
    } else {
      names.insert(names.end(), {c, n});
      code += fmt::format(",{}=0 for {}={}:{}:{} set ", n, c, first_text, shape.common ? 1 : 2, last);
      if (!shape.common) code += fmt::format("{}=$&hostlayer.value($zl,{}),", d, c);
      code += fmt::format("{}=$&hostlayer.value($zl,{}{}),{}={}+{},{}={}", t, c, shape.common ? "" : "+1", f,
                          f, n, n, count);
      count = n;
    }
    std::vector<std::string> child = copies;
    child.push_back(f + "+" + i);
    code += fmt::format(" for {}=1:1:{} set {}=$piece({},{},{})", i, count, reference_to(*series, child), t,
                        delimiter, i);
  }
  if (shape.between) names.push_back(p);
  if (names.empty()) return code.substr(1);
  return "new " + join(names, ",") + code;
}

// The code for the shape, made once. Shapes are few: a request sets at most most_sets others.
const std::string& code_of(const SeriesShape& shape) {
  static ShapeCodes codes;
  return codes.find_or_make(shape.key(), [&] { return series_code(shape); });
}

}  // namespace

void SetBatch::set(NodeName name, std::string value) {
  Frame::require_name(name);
  const size_t values = name.subscripts.size() + 1 + (name.environment ? 1 : 0);
  const bool alone = name.subscripts.size() > most_subscripts;  // So that it fails alone.
  if (alone || pending_.size() == most_sets || values_ + values > most_values) flush();
  values_ += values;
  pending_.push_back({std::move(name), std::move(value)});
  if (alone) flush();
}

void SetBatch::take_pending() {
  sending_.swap(pending_);
  pending_.clear();
  values_ = 0;
}

void SetBatch::flush() {
  if (pending_.empty()) return;
  // Several sets go as a series without one, whose values M takes out of one text where it can.
  if (pending_.size() > 1 && send_series(nullptr, {}, std::nullopt, 0, false)) return;
  take_pending();
  Request& request = m_.call_.new_request("set^%MFRAME");
  const char* separator = "";
  for (const Pending& set : sending_) {
    request.code(separator).node(set.name).code("=").value(set.value);
    separator = ",";
  }
  m_.call_.serve();
}

void SetBatch::set_series(const NodeName& node, std::span<const std::string> values, int64_t first,
                          bool kill_first) {
  Bytes all;
  for (const std::string& value : values) all |= bytes_of(value);
  if (const std::optional<char> common = first_absent(all)) {
    std::string joined;
    for (const std::string& value : values) joined.append(value).push_back(*common);
    return set_series(node, joined, *common, first, kill_first);
  }
  std::vector<std::string> delimiters, joined;
  delimiters.reserve(values.size());
  joined.reserve(values.size());
  send_series(&node, texts_of(values, delimiters, joined), std::nullopt, first, kill_first);
}

void SetBatch::set_series(const NodeName& node, std::string_view values, char delimiter, int64_t first,
                          bool kill_first) {
  const std::string_view single(&delimiter, 1);
  send_series(&node, texts_of(values, single), delimiter, first, kill_first);
}

bool SetBatch::send_series(const NodeName* node, std::span<const Text> texts, std::optional<char> common,
                           int64_t first, bool kill_first) {
  if (node) {
    Frame::require_name(*node);
    if (texts.empty() && !kill_first) {
      flush();
      return true;
    }
  }
  SeriesShape shape{
      .nodes = {node}, .kill_first = kill_first, .texts = texts.size(), .common = common, .between = {}};
  std::vector<std::string_view> values;
  if (node) append_parts(values, *node);
  for (const Pending& set : pending_) {
    shape.nodes.push_back(&set.name);
    append_parts(values, set.name);
    values.emplace_back(set.value);
  }
  // The numbers, the first subscript and the last text's, come last.
  Bytes held = bytes_of("-0123456789");
  size_t length = 2 * 20;
  for (const std::string_view value : values) {
    held |= bytes_of(value);
    length += value.size() + 1;
  }
  if (length <= max_string_length) shape.between = first_absent(held);
  // Without a series, the sets alone gain nothing unless their values can go in one text.
  if (!node && !shape.between) return false;
  const std::string first_text = std::to_string(first);
  std::string last_text;
  if (!texts.empty()) {
    const size_t first_number = shape.between ? 1 : values.size() + 2;
    last_text = std::to_string(first_number + (common ? 1 : 2) * (texts.size() - 1));
    values.insert(values.end(), {first_text, last_text});
  }
  std::string joined;
  if (shape.between) {
    joined.reserve(length);
    for (const std::string_view value : values) joined.append(value).push_back(*shape.between);
    values.assign({joined});
  }

  take_pending();
  Request& request = m_.call_.new_request("series^%MFRAME").code(code_of(shape));
  for (const std::string_view value : values) request.unnamed_value(value);
  for (const Text& text : texts) {
    if (!common) request.unnamed_value(text.delimiter);
    request.unnamed_value(text.joined);
  }
  m_.call_.serve();
  return true;
}

}  // namespace hostlayer::m
