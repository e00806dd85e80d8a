#include "bench/bench.h"

namespace hostlayer::bench {
namespace {

constexpr int strings = 400;  // of 256 KiB each
constexpr const char* string_of_256_kib = R"(set block="" for i=0:1:255 set block=block_$char(i#95+32)
                                             set text="" for i=1:1:1024 set text=text_block)";

// The seconds for the calls from M, and for the program on the same bytes in one stream: the string
// `text` and the file hold the same bytes.
struct Timing {
  double calls, program;
};

Timing time_both(Environment& env, const std::string& call, const std::string& program) {
  std::string bytes;
  while (bytes.size() < strings * 262144UL) bytes += static_cast<char>(bytes.size() % 256 % 95 + 32);
  env.write("bytes", bytes);
  const double calls = seconds_of(
      env, {.set_up = string_of_256_kib, .timed = fmt::format("for i=1:1:{} {}", strings, call), .runs = 5});
  const double by_program = seconds_of([&] { env.shell(program + " bytes >/dev/null"); }, 5);
  return {calls, by_program};
}

}  // namespace

// Throughput on strings of 256 KiB, called from M, against the system's programs on the same bytes.
BENCHMARK(hostbridge_conversions) {
  Environment env;
  const Timing digest =
      time_both(env, R"(set outlen=32 do &hostbridge.LumarisENC(text,.digest,.outlen,"",.rc))", "md5sum");
  report_at_least("LumarisENC throughput / md5sum", digest.program / digest.calls, 0.8);
  const Timing ebcdic =
      time_both(env, "do &hostbridge.toebcdic(text,.ebcdic,.rc)", "iconv -f ASCII -t IBM037");
  report_at_least("toebcdic throughput / iconv to IBM037", ebcdic.program / ebcdic.calls, 1.0);
}

}  // namespace hostlayer::bench
