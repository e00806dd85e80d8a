// Where a session comes from, after login records and a host database that each test writes.

#include <utmp.h>

#include <cstring>

#include "tests/hostbridge/private_mounts.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class PeerHost : public InEnvironment {
 protected:
  void SetUp() override {
    if (!can_mount_privately(env)) GTEST_SKIP() << "needs mount namespaces, which take root";
    env.add_routine("PEER", R"(do &hostbridge.peerhost(.tty,.rc) write tty," ",rc,!
                               zsystem "tty")");
    env.write("hosts",
              "127.0.0.1 localhost\n192.0.2.9 farhost\n192.0.2.10 nearhost.example.test\n"
              "192.0.2.11 averyveryverylongshortname\n");
    env.write("nsswitch.conf", "hosts: files\n");
  }

  void add_login(const std::string& line, const std::string& host, short type = USER_PROCESS) {
    utmp record{};
    record.ut_type = type;
    std::strncpy(record.ut_line, line.c_str(), sizeof record.ut_line);
    std::memcpy(record.ut_host, host.data(), std::min(host.size(), sizeof record.ut_host));
    logins_.append(reinterpret_cast<const char*>(&record), sizeof record);
  }

  // The answer for the session on the terminal `tty` ("" for none), and what `tty` says there.
  std::string peer(const std::string& tty, bool on_terminal = false) {
    env.write("utmp", logins_);
    if (!tty.empty()) env.set("TTY", tty);
    Launch launch = with_private_mounts(
        env, {{"/var/run/utmp", "utmp"}, {"/etc/hosts", "hosts"}, {"/etc/nsswitch.conf", "nsswitch.conf"}},
        {env.path("krx_dist/mumps"), "-run", "PEER"});
    launch.on_terminal = on_terminal;
    const Outcome outcome = Process(launch).finish();
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    return replace_all(outcome.out, "\r\n", "\n");
  }

  std::string logins_;
};

TEST_F(PeerHost, GivesTheAddressOfTheRemoteHost) {
  add_login("pts/70", "192.0.2.99", DEAD_PROCESS);
  add_login("pts/70", "192.0.2.7");
  add_login("pts/71", "192.0.2.7:0", LOGIN_PROCESS);
  add_login("pts/72", "nearhost.example.test");
  add_login("pts/73", "farhost.example.test");
  EXPECT_THAT(peer("/dev/pts/70"), StartsWith("192.0.2.7 1\n"));
  EXPECT_THAT(peer("/dev/pts/71"), StartsWith("192.0.2.7:0 1\n"));
  EXPECT_THAT(peer("/dev/pts/72"), StartsWith("192.0.2.10 1\n"));
  EXPECT_THAT(peer("/dev/pts/73"), StartsWith("192.0.2.9 1\n"));
}

TEST_F(PeerHost, FallsBackToTheTerminalsPath) {
  add_login("pts/74", "");
  add_login("pts/75", "unknown.example.test");
  add_login("pts/76", "averyveryverylongshortname.example.test");
  add_login("pts/77", std::string(sizeof utmp::ut_host, 'h'));
  for (const char* tty :
       {"/dev/pts/74", "/dev/pts/75", "/dev/pts/76", "/dev/pts/77", "/dev/pts/78", "/x", "x"})
    EXPECT_THAT(peer(tty), StartsWith(std::string(tty) + " 1\n"));
}

TEST_F(PeerHost, TakesTheTerminalOnStandardInputWhereTtyIsNotSet) {
  EXPECT_THAT(peer(""), StartsWith(" 0\n"));
  const auto lines = split_lines(peer("", true));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1] + " 1");
  EXPECT_THAT(lines[1], StartsWith("/dev/pts/"));
}

TEST_F(PeerHost, PrefersTtyToTheTerminalOnStandardInput) {
  add_login("pts/70", "192.0.2.7");
  EXPECT_THAT(peer("/dev/pts/70", true), StartsWith("192.0.2.7 1\n"));
}

}  // namespace
}  // namespace hostlayer::test
