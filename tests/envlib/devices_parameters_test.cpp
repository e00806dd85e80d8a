#include "envlib/devparm.h"
#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

TEST(TerminalQualifiers, BecomeTheRuntimesParametersInTheirOwnOrder) {
  for (const auto& [qualifiers, argument] : std::vector<std::pair<std::string, std::string>>{
           {"WIDTH=133/ECHO", R"("0":(WIDTH=133:ECHO:NOWRAP))"},
           {"WIDTH=510", R"("0":(WIDTH=132:NOWRAP))"},
           {"WIDTH", R"("0":(WIDTH=0:NOWRAP))"},
           {"NOEDIT/NOIMAGE", R"("0":(NOWRAP))"},
           {"WRAP", R"("0":(WRAP))"},
           {"NOWRAP", R"("0":(NOWRAP))"},
           {"NOECHO", R"("0":(NOECHO:NOWRAP))"},
           {"CHAR/LEN=24/NOTYPEAHEAD/ESCAPE/PAST/CENABLE/WIDTH=80",
            R"("0":(WIDTH=80:LEN=24:CENABLE:NOTYPEAHEAD:ESCAPE:FIL="ESCAPE":PAST:NOWRAP:FIL="CHARACTERS"))"},
           {"NOCHAR/TYPEAHEAD/NOESCAPE/NOPAST/NOCENABLE/WRAP",
            R"("0":(NOCENABLE:TYPEAHEAD:NOESCAPE:FIL="NOESCAPE":NOPAST:WRAP:FIL="NOCHARACTERS"))"},
           {"ECHO/TERMINATOR=$C(11,13,16,23)/WIDTH=81",
            R"("0":(WIDTH=81:TERMINATOR=$C(11,13,16,23):ECHO:NOWRAP))"},
       }) {
    EXPECT_EQ(devparm::use_argument("0", devparm::terminal_settings(qualifiers)), argument) << qualifiers;
  }
  EXPECT_EQ(devparm::use_argument(R"(a"b)", {{"WRAP"}}), R"("a""b":(WRAP))");
}

TEST(TapeQualifiers, BecomeOneOperationEachInTheirOwnOrder) {
  const auto operations = [](std::string_view qualifiers) {
    std::vector<std::string> texts;
    for (const devparm::Setting& operation : devparm::tape_operations(qualifiers))
      texts.push_back(operation.keyword + (operation.value ? "=" + *operation.value : ""));
    return texts;
  };
  EXPECT_THAT(operations("WRITELBEOF"), ElementsAre("WRITETM", "WRITELB=EOF1", "WRITELB=EOF2", "WRITEOF"));
  EXPECT_THAT(operations("REWIND/WRITETM/WRITEOF/WRITELBHDR/WRITELBVOL/SPACE=-2"),
              ElementsAre("SPACE=-2", "WRITELB=VOL1", "WRITELB=HDR1", "WRITELB=HDR2", "WRITETM", "WRITEOF",
                          "WRITETM", "REWIND"));
  EXPECT_THAT(operations("SPACE=0/SPACE"), IsEmpty());
  EXPECT_EQ(devparm::next_tape_file().size(), 7);
}

using DeviceParameters = InEnvironment;

TEST_F(DeviceParameters, TermUsesTheDeviceAndLeavesTheArgumentInItsThirdFormal) {
  const std::string shown = env.run(R"(set USE="mine",PARAMS="kept"
                                       do TERM^%DEVPARM(0,"width=100/noecho",.argument) write argument,!
                                       do TERM^%DEVPARM($io,"NOWRAP") write USE," ",PARAMS,!
                                       zshow "D")");
  EXPECT_THAT(shown, StartsWith("\"0\":(WIDTH=100:NOECHO:NOWRAP)\nmine kept\n0 OPEN "));
  EXPECT_THAT(shown, HasSubstr(" REC=100 NOWRAP \n"));
}

TEST_F(DeviceParameters, WhatTheRuntimeRefusesIsItsOwnErrorInTheCaller) {
  for (const auto& [line, error] : std::vector<std::pair<std::string, std::string>>{
           {R"(do TERM^%DEVPARM("/no/such","ECHO"))", "IONOTOPEN"},
           {R"(do TERM^%DEVPARM(0,"WIDTH=0"))", "RMWIDTHPOS"},
           {R"(do TERM^%DEVPARM(0,"TERMINATOR=$C(13"))", "-E-"},
           {R"(do TERM^%DEVPARM(0,"TERMINATOR=$$NONE^NOWHERE"))", "ZLINKFILE"},
           {R"(do TAPE^%DEVPARM("/no/such","REWIND"))", "IONOTOPEN"},
           {R"(do EOFHDR^%DEVPARM("/no/such"))", "IONOTOPEN"},
       }) {
    EXPECT_THAT(env.error_of(line), HasSubstr(error)) << line;
  }
}

TEST_F(DeviceParameters, TapeControlOnAFileIsHarmless) {
  EXPECT_EQ(env.run(R"(set file="tape.dat" open file:newversion
                       do TAPE^%DEVPARM(file,"rewind/writelbhdr/space=3") do EOFHDR^%DEVPARM(file)
                       set end=$$EOT^%DEVPARM(file) write "data" use $principal
                       do FILE^%DEVPARM(file) write "more" close file
                       write end," ",$$%EOT^%DEVPARM()," ",$io,!)"),
            "0 $ZA=1 0\n");
  EXPECT_EQ(env.read("tape.dat"), "datamore\n");
  EXPECT_EQ(env.run("do ^%DEVPARM write \"top\",!"), "top\n");
}

TEST_F(DeviceParameters, CtrlCCanBeTurnedOffAndOnAgain) {
  Process session = env.start_on_terminal(R"(set $ztrap="write !,""trapped "",$zstatus,! halt"
      do TERM^%DEVPARM(0,"terminator=$c(13,11)/notypeahead/width=100")
      zshow "D"
      do DISABLE^%CTLCKEY write "off ",$$^%CTLCKEY(),! read x:2 write "read ",$length(x),!
      do ENABLE^%CTLCKEY write "on ",$$^%CTLCKEY(),! read y:60 write "not trapped",!)");
  const std::string devices = session.expect("off ");
  EXPECT_THAT(devices, testing::ContainsRegex(R"(NOTY.*TERM=\$C\(11,13\) WIDTH=100)"));
  session.expect("0\r\n");
  session.send("\x03");
  session.expect("read ");
  session.expect("on 1|write !,\"trapped \",$zstatus,! halt\r\n");
  session.send("\x03");
  EXPECT_THAT(session.expect("trapped"), Not(HasSubstr("not trapped")));
  session.expect("CTRAP");
  EXPECT_EQ(session.finish().status, 0);
}

TEST_F(DeviceParameters, CtrlCStatusOnAPipeIsEnabledWhateverIsAsked) {
  EXPECT_EQ(env.run(R"(set $ztrap="",devices="mine" do DISABLE^%CTLCKEY write $$^%CTLCKEY()," ",devices,!
                       do ENABLE^%CTLCKEY set $ztrap="goto X" write $$^%CTLCKEY(),!)"),
            "1| mine\n1|goto X\n");
}

}  // namespace
}  // namespace hostlayer::test
