// %TRALOAD as an operator runs it, on a transfer file that the test writes.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class TransferLoad : public InEnvironment {
 protected:
  // Loads the file through the dialogue, with these answers after the device's.
  std::string load(const std::string& file, const std::string& answers) {
    env.write("t.tra", file);
    return env.run("do ^%TRALOAD zwrite:$data(^ABC) ^ABC zwrite:$data(^XYZ) ^XYZ", "t.tra\n\n" + answers);
  }

  static std::string set(const std::string& name, const std::string& pairs) {
    return "Header\nTRANSFER of " + name + "\n" + name + "\nspare\n" + pairs + "***DONE***\n";
  }
};

TEST_F(TransferLoad, LoadsEverySetUnderItsOwnNameWhenAllAreWanted) {
  const std::string shown = load(set("ABC(", "^ABC(1)\none\n^ABC(\"a\"\"b\",2)\n\n") +
                                     set("^XYZ", "^XYZ\ntop\n^XYZ(-1.5)\n\"quoted\"\n") + "end\nEND\n",
                                 "Y\n");
  EXPECT_THAT(shown, HasSubstr("\nTRANSFER of ABC(\nFrom global:  ^ABC\nTo global ^ABC(\n"));
  EXPECT_THAT(shown,
              HasSubstr("Transfer completed.\nTRANSFER of ^XYZ\nFrom global:  ^XYZ\nTo global ^XYZ\n"));
  EXPECT_THAT(shown, Not(HasSubstr("OK to transfer?")));
  EXPECT_THAT(shown, EndsWith("Transfer completed.\nDone for this set of files.^ABC(1)=\"one\"\n"
                              "^ABC(\"a\"\"b\",2)=\"\"\n^XYZ=\"top\"\n^XYZ(-1.5)=\"\"\"quoted\"\"\"\n"));
}

TEST_F(TransferLoad, CarriesReferencesOverToAnotherName) {
  const struct {
    std::string name, pairs, target, stored;
  } cases[] = {
      {"^ABC(", "^ABC(5,\"X\")\nv\n", "^XYZ(1", "^XYZ(1,5,\"X\")=\"v\"\n"},
      {"^ABC(1,", "^ABC(1,5)\nv\n^ABC(1,6,7)\nw\n", "^XYZ(", "^XYZ(5)=\"v\"\n^XYZ(6,7)=\"w\"\n"},
      {"^ABC", "^ABC\ntop\n^ABC(5)\nv\n", "^XYZ", "^XYZ=\"top\"\n^XYZ(5)=\"v\"\n"},
      {"^ABC(", "^ABC(5)\nv\n", "", "^ABC(5)=\"v\"\n"},
  };
  for (const auto& [name, pairs, target, stored] : cases) {
    const std::string shown = load(set(name, pairs), "\n" + target + "\n\n");
    EXPECT_THAT(shown, HasSubstr("To global:  ")) << name;
    EXPECT_THAT(shown, EndsWith("Done for this set of files." + stored)) << name << " to " << target;
    env.run("kill ^ABC,^XYZ");
  }
}

TEST_F(TransferLoad, AsksAgainForAnInvalidTargetAndSkipsASetThatIsDeclined) {
  const std::string shown = load(set("^ABC(", "^ABC(1)\nskipped\n") + set("^ABC(", "^ABC(2)\nloaded\n"),
                                 "N\n^XYZ(1)\n^9\n^XYZ\nN\n\n\n");
  EXPECT_THAT(shown, HasSubstr("\nTo global:  ^XYZ(1) Invalid\nTo global:  "));
  EXPECT_THAT(shown, HasSubstr("To global:  ^9 Invalid"));
  EXPECT_THAT(shown, HasSubstr("\a [Skipping this file]\n"));
  EXPECT_THAT(shown, EndsWith("Done for this set of files.^ABC(2)=\"loaded\"\n"));
}

// Under its own name and under another, which reads each line as a reference before it moves the node.
TEST_F(TransferLoad, StopsAtALineThatIsNoGlobalReferenceAndKeepsWhatItStored) {
  const std::string long_reference = "^ABC(\"" + std::string(1000, 'x') + "\")";
  const std::vector<std::string> refused = {"^ABC(2)_$$^EVIL",
                                            "set ^XYZ=1",
                                            "ABC(2)",
                                            "$$EV(1)",
                                            "S ^P(3)",
                                            "^|\"other.gld\"|ABC(2)",
                                            "^ABC(\"unclosed)",
                                            "^ABC(1E)",
                                            "^ABC(E3)",
                                            "^ABC(\"" + std::string(992, 'x') + "\")",
                                            long_reference + "+$$EV^X()"};
  for (const char* answers : {"Y\n", "N\n^XYZ(\n\n"}) {
    for (const std::string& line : refused) {
      const std::string shown =
          load(set("^ABC(", "^ABC(1)\nkept\n" + line + "\nv\n^ABC(3)\nlost\n"), answers);
      const std::string kept = answers[0] == 'Y' ? "^ABC(1)" : "^XYZ(1)";
      EXPECT_THAT(shown, EndsWith("\nNot a global reference: " + line + "\n" + kept + "=\"kept\"\n"))
          << line << " with " << answers;
      env.run("kill ^ABC,^XYZ");
    }
  }
  EXPECT_THAT(load(set("^ABC(", "^ABC(1)\nkept\n^ABC(2)\x1b[2J\nv\n"), "Y\n"),
              HasSubstr("\nNot a global reference: \"^ABC(2)\"_$C(27)_\"[2J\"\n"));
  env.run("kill ^ABC");
  std::string too_deep = "^ABC(1";
  for (int level = 2; level <= 32; ++level) too_deep += "," + std::to_string(level);
  const std::string shown = load(set("^ABC(", "^ABC(1)\nkept\n" + too_deep + ")\nv\n^ABC(3)\nlost\n"), "Y\n");
  EXPECT_THAT(shown, testing::ContainsRegex("-E-MAXNRSUBSCRIPTS, [^\n]*\n\\^ABC\\(1\\)=\"kept\"\n$"));
}

TEST_F(TransferLoad, RefusesUnderAnotherNameANodeOutsideTheSet) {
  const std::string shown =
      load(set("^ABC(1,", "^ABC(1,2)\nkept\n^ABC(12,3)\nv\n^ABD(1,4)\nw\n"), "N\n^XYZ(\n\n");
  EXPECT_THAT(shown, EndsWith("\nNot a node of ^ABC(1): ^ABC(12,3)\n^XYZ(2)=\"kept\"\n"));
}

// A number in any form that M reads is stored as M stores it, under either name.
TEST_F(TransferLoad, StoresNumbersAsMStoresThem) {
  const std::string pairs = "^ABC(0.5)\na\n^ABC(01,\"x\")\nb\n^ABC(1E3)\nc\n^ABC(-2.50E-1)\nd\n^ABC(7.)\ne\n";
  EXPECT_THAT(load(set("^ABC(", pairs), "Y\n"),
              EndsWith("Done for this set of files.^ABC(-.25)=\"d\"\n^ABC(.5)=\"a\"\n^ABC(1,\"x\")=\"b\"\n"
                       "^ABC(7)=\"e\"\n^ABC(1000)=\"c\"\n"));
  env.run("kill ^ABC");
  EXPECT_THAT(
      load(set("^ABC(", pairs), "N\n^XYZ(5\n\n"),
      EndsWith("Done for this set of files.^XYZ(5,-.25)=\"d\"\n^XYZ(5,.5)=\"a\"\n^XYZ(5,1,\"x\")=\"b\"\n"
               "^XYZ(5,7)=\"e\"\n^XYZ(5,1000)=\"c\"\n"));
}

// The device that the operator names is read as the runtime opened it, environment variables and all.
TEST_F(TransferLoad, ReadsTheFileThatTheDeviceChoiceOpened) {
  env.write("spool/t.tra", set("^ABC(", "^ABC(1)\nv\n"));
  const std::string shown = env.run("do ^%TRALOAD zwrite ^ABC", "$KAVU_SPOOL/t.tra\n\nY\n");
  EXPECT_THAT(shown, EndsWith("Done for this set of files.^ABC(1)=\"v\"\n"));
}

TEST_F(TransferLoad, LoadsValuesAndReferencesOfAnyLengthWhole) {
  const std::string value(200000, 'v');
  const std::string reference = "^ABC(\"" + std::string(991, 'k') + "\")";
  load(set("^ABC(", reference + "\n" + value + "\n"), "Y\n");
  EXPECT_EQ(env.value_of("$length(^ABC($order(^ABC(\"\"))))_\" \"_$length($order(^ABC(\"\")))"),
            "200000 991");
}

TEST_F(TransferLoad, EndsAtTheEndOfTheInputWithoutWaitingForMore) {
  EXPECT_THAT(load("Header\nXTRA\n" + set("^ABC(", "^ABC(1)\nv\n"), "Y\n"),
              EndsWith("No=> Y\nDone for this set of files.\n"));
  EXPECT_THAT(load(set("^ABC(", "^ABC(1)\nv\n^ABC(2)\n").substr(0, 40), "Y\n"),
              HasSubstr("The transfer file ends before the end of a set"));
}

}  // namespace
}  // namespace hostlayer::test
