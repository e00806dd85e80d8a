// Entries that exercise the link. Their labels are in PROBE.m.

#include <poll.h>
#include <unistd.h>

#include "app/errors.h"
#include "mframe/frame.h"
#include "mframe/runtime_api.h"
#include "mframe/set_batch.h"
#include "mframe/wait.h"

namespace hostlayer {
namespace {

using namespace std::chrono_literals;

// Counts the bodies that are alive, to show that abandoned ones are unwound.
struct Witness {
  Witness() { ++alive; }
  ~Witness() { --alive; }
  static inline int alive = 0;
  std::string ballast = std::string(200, 'x');
};

std::string outcome_of(const std::optional<m::Error>& error) { return error ? error->message() : "fine"; }

}  // namespace

M_ENTRY("alive", [] { return Witness::alive; });

M_ENTRY("nothing", [] {});

M_ENTRY("pureThrow", []() -> int { throw std::runtime_error("impure"); });

M_ENTRY("repeat", [](m::Frame&, size_t count) { return std::string(count, 'x'); });

M_ENTRY("requests", [](m::Frame& m, int count) {
  const m::Ref x = m.local("x");
  for (int i = 0; i < count; ++i) x.get();
});

// Values asked for as the first requests of a scope.
M_ENTRY("scopedRequests", [](m::Frame& m, int count) {
  return m.scope([&] {
    std::string values;
    for (int i = 0; i < count; ++i) values += m.local("x").get();
    return values;
  });
});

M_ENTRY("describe", [](m::Frame& m) {
  const auto value = m.local("a").find();
  m.local("out", "seen").set(value.has_value());
  return value ? "[" + *value + "]" : "none";
});

M_ENTRY("roundTrip", [](m::Frame& m, const std::string& value) {
  m.global("PROBE", value.substr(0, 256)).set(value);
  return m.call("same^PROBE", m.global("PROBE", value.substr(0, 256)).value());
});

M_ENTRY("execute", [](m::Frame& m, const std::string& code) {
  const Witness witness;
  m.execute(code);
  return "returned";
});

M_ENTRY("scoped", [](m::Frame& m, const std::string& code) {
  const Witness witness;
  m.scope([&] { m.scope([&] { m.call("fail^PROBE", code); }); });
  m.write("went on");
});

M_ENTRY("hiding", [](m::Frame& m) {
  m.hide({"a"});
  m.local("a").set("entry");
  m.scope([&] {
    m.hide_all_except({"b"});
    m.local("b").set("shared");
    m.local("c").set("scope");
    m.zwrite_all();
  });
  m.write(join(m.local_names(), ","), m::newline);
});

M_ENTRY("timed", [](m::Frame& m) {
  if (m.local("resource").try_lock(0s) && m.try_open("/dev/null", {}, 0s)) m.read(0s);
});

M_ENTRY("nest", [](m::Frame& m, int depth) -> int64_t {
  const Witness witness;
  return depth == 0 ? 0 : m::as_integer(m.call("nest^PROBE", depth - 1)) + 1;
});

M_ENTRY("attempt", [](m::Frame& m, const std::string& code) {
  const Witness witness;
  return outcome_of(m.attempt([&] { m.scope([&] { m.execute(code); }); }));
});

M_ENTRY("hooked", [](m::Frame& m, const std::string& code) {
  return outcome_of(app::attempt(m, [&] { m.execute(code); }));
});

M_ENTRY("trapTo", [](m::Frame& m) {
  const Witness witness;
  app::trap_errors_to(m, "handler^PROBE");
  return m.compute(1, "/", 0);
});

M_ENTRY("cleanup", [](m::Frame& m, const std::string& code) {
  m.with_cleanup([&] { m.execute(code); }, [&] { m.local("cleaned").set(1); });
});

M_ENTRY("throw", [](m::Frame& m, const std::string& how) -> std::string {
  if (how == "trapped") return outcome_of(m.attempt([] { throw std::runtime_error("out of paper"); }));
  if (how == "odd") throw 42;
  m.scope([] { throw std::runtime_error("out of paper"); });
  return "";
});

M_ENTRY("jump", [](m::Frame& m) {
  m.hide({"a"});
  m.local("a").set("kept");
  m.scope([&] { m.go_to("landing^PROBE"); });
});

M_ENTRY("transaction", [](m::Frame& m, const std::string& code) {
  int passes = 0;
  const auto error = m.attempt([&] {
    m.transaction([&] {
      ++passes;
      m.global("PROBE").increment();
      if (code == "throw") throw std::runtime_error("refused");
      m.scope([&] { m.execute(code); });
    });
  });
  return fmt::format("{} {}", passes, outcome_of(error));
});

// The values of a, a(1), a(s), ^PROBE("x",2), vp(s) and ^|$ZGBLDIR|PROBE(s,"y"), fetched at once, each
// followed by "|".
M_ENTRY("getAll", [](m::Frame& m, const std::string& s) {
  const m::Ref far =
      m.ref({.variable = "^PROBE", .subscripts = {s, "y"}, .environment = m.special("$zgbldir")});
  std::string values;
  for (const std::string& value : m.get_all({m.local("a"), m.local("a")(1), m.local("a")(s),
                                             m.global("PROBE", "x", 2), m.local("vp")(s), far}))
    values += value + "|";
  return values;
});

// A transaction that leaves its errors to the caller.
M_ENTRY("untrapped", [](m::Frame& m, const std::string& code) {
  m.transaction([&] {
    m.global("PROBE").increment();
    m.execute(code);
  });
});

// The lines of a file as the reads give them, and the end once more.
M_ENTRY("lines", [](m::Frame& m, const std::string& file) {
  m.open(file, {"readonly"});
  m.use(file);
  std::string lines;
  for (int count = 0; count < 10; ++count) {
    const m::Input line = m.read();
    if (line.at_end) break;
    lines += line.text + "|";
  }
  const bool still_at_end = m.read().at_end && m.read().at_end;
  m.close(file);
  return fmt::format("{}{:d}", lines, still_at_end);
});

M_ENTRY("walk", [](m::Frame& m, const std::string& name) {
  const m::Ref root = m.ref(m::parse_node_name(name).value());
  for (const std::string& key : root.keys()) m.write(m::literal(key), " ");
  for (const m::Ref& node : root.nodes()) m.write(m::newline, node.name().text(), "=", node.value());
});

// Stores the values of the local `values`, in the order of their subscripts, as a series under the node,
// in one request with a set of seen("first"), or of into("first"), to the first subscript.
M_ENTRY("series", [](m::Frame& m, const std::string& name, const std::string& first, bool kill,
                     const std::string& into) {
  std::vector<std::string> values;
  for (const auto& [key, node] : m.local("values").children()) values.push_back(node.value());
  const m::Ref node = m.ref(m::parse_node_name(name).value());
  const int64_t from = !first.empty() ? m::as_integer(first)
                       : kill         ? 1
                                      : m::as_integer(node.key_before()) + 1;
  m::SetBatch batch(m);
  batch.set({into.empty() ? "seen" : into, {"first"}}, std::to_string(from));
  batch.set_series(node.name(), values, from, kill);
  return from;
});

// Sets the nodes that pairs(n,1) name to the values pairs(n,2), in the order of n, through one batch.
// Returns how many there are; an M error goes on as the batch raised it.
M_ENTRY("sets", [](m::Frame& m) {
  std::vector<std::pair<m::NodeName, std::string>> sets;
  for (const auto& [key, pair] : m.local("pairs").children())
    sets.emplace_back(m::parse_node_name(pair(1).value()).value(), pair(2).value());
  m::SetBatch::fill_and_flush(m, [&](m::SetBatch& batch) {
    for (auto& [name, value] : sets) batch.set(name, value);
  });
  return sets.size();
});

// Waits in C++, on a pipe that nobody writes to.
M_ENTRY("block", [](m::Frame& m) {
  int ends[2];
  if (::pipe(ends) != 0) return outcome_of({});
  return outcome_of(m.attempt([&] {
    m.write("waiting", m::newline);
    m::wait_until_ready(m, ends[0], POLLIN);
  }));
});

M_ENTRY("entries", [](m::Frame& m) {
  for (const std::string_view name : m::Entry::names())
    if (contains(name, "^")) m.print("{} {}\n", m::Entry::find(name)->is_pure() ? "pure" : "begin", name);
});

// Where M's own functions are the judge of ours.
M_ENTRY("interpret", [](const std::string& value) {
  return fmt::format("{:d} {} {:d} {}", m::is_true(value), m::as_integer(value),
                     m::is_canonical_number(value), m::literal(value));
});
M_ENTRY("collates",
        [](std::string_view left, std::string_view right) { return m::Collation()(left, right); });
M_ENTRY("pieces", m::pieces);

}  // namespace hostlayer

// The least that an external call returning a string costs: it returns an empty one, whatever it is given.
extern "C" gtm_string_t* probe_bare(int, const gtm_string_t*, const gtm_string_t*, const gtm_string_t*,
                                    const gtm_string_t*) noexcept {
  auto* result = static_cast<gtm_string_t*>(gtm_malloc(sizeof(gtm_string_t)));
  *result = {.length = 0, .address = static_cast<char*>(gtm_malloc(1))};
  return result;
}

// The least that an external call costs: it returns nothing.
extern "C" void probe_none(int, const gtm_string_t*, const gtm_string_t*, const gtm_string_t*,
                           const gtm_string_t*) noexcept {}
