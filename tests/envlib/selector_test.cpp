#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

// Three directories of routines on the search path, and the selector's own routines linked before
// they take its place.
class Selector : public InEnvironment {
 protected:
  Selector() {
    for (const auto& [directory, stems] : std::vector<std::pair<std::string, std::string>>{
             {"a", "A ABC B C CD _A x"}, {"b", "D _B ABD"}, {"c", "A AB E _A _C"}})
      for (const std::string& stem : split_words(stems)) env.write(directory + "/" + stem + ".m", "");
    env.write("b/F.m/README", "A directory is no routine.");
  }

  static std::string on_path(const std::string& zroutines) {
    return "zlink \"_PICKRTN\" zlink \"_MFRAME\" zlink \"_ASKLINE\" zlink \"_ATTACH\" zlink \"_FETCHLN\"\n"
           "set $zroutines=\"" +
           zroutines + "\"\n";
  }

  // Writes the selection in %ZR, or in another array, as "count: name=directory ...".
  static std::string show(const std::string& array = "%ZR") {
    return fmt::format(
        R"(write $get({0},"-"),":" set n="" for  set n=$order({0}(n)) quit:n=""  write " ",n,"=",{0}(n))"
        "\nwrite !\n",
        array);
  }

  // The output with the environment's directory left out of each path.
  std::string run(const std::string& code, const std::string& input = "") {
    return replace_all(env.run(code, input), env.home() + "/", "");
  }
};

TEST_F(Selector, QuietSelectionMergesTheDirectoriesInPathOrder) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"*", "12: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {"A:C", "6: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/"},
      {"C:A", "-:"},
      {"A:A", "1: A=a/"},
      {"%A:B", "8: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/"},
      {"A%", "1: AB=c/"},
      {"%%", "3: %A=a/ %B=b/ %C=c/"},
      {"x", "1: x=a/"},
      {"A", "1: A=a/"},
      {"E %C", "2: %C=c/ E=c/"},
      {"%A 'A", "1: %A=a/"},
      {"F", "-:"},
      {"Z", "-:"},
      {"X:*", "9: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {":B", "5: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/"},
      {"A:C*", "7: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/"},
      {"A* 'AB*", "1: A=a/"},
      {"* -A*", "8: %A=a/ %B=b/ %C=c/ B=a/ C=a/ CD=a/ D=b/ E=c/"},
      {"'B -C* CD", "1: CD=a/"},
      {"*D", "3: ABD=b/ CD=a/ D=b/"},
      {"A.(B)", "1: AB=c/"},
  };
  std::string code = on_path(env.path("a") + " b c/"), expected;
  for (const auto& [patterns, selection] : cases) {
    code += "kill %ZI set %ZE=\"\"";
    for (const std::string& pattern : split_words(patterns)) code += ",%ZI(\"" + pattern + "\")=\"\"";
    code += " do INT^%PICKRTN\n" + show() + "write $data(%ZE),$data(%ZI),!\n";
    expected += selection + "\n010\n";
  }
  EXPECT_EQ(run(code), expected);
}

constexpr std::string_view help =
    "\n<RET> to leave\n* for all\nrout for 1 routine\nrout1:rout2 for a range\n"
    "* as wildcard permitting any number of characters\n"
    "% as a single character wildcard in positions other than the first";

TEST_F(Selector, AQuietSelectionOfManyRoutinesHasEachWithItsDirectory) {
  std::string expected = "300:";
  for (int number = 0; number < 300; ++number) {
    const std::string directory = number % 3 == 0 ? "odd" : "even";
    env.write(fmt::format("{}/M{:03}.m", directory, number), "");
    expected += fmt::format(" M{:03}={}/", number, directory);
  }
  EXPECT_EQ(run(on_path("even odd") + "set %ZI(\"M*\")=\"\" do INT^%PICKRTN\n" + show()), expected + "\n");
}

TEST_F(Selector, SelectsAndRemovesAtThePrompt) {
  const std::string output =
      run(on_path("a b c") + "do ^%PICKRTN\n" + show(), "A*\n'AB\nZZZ\n?D\n?d\n?X\n\n");
  EXPECT_EQ(output, fmt::format("Routine:  A*\n"
                                "A         AB        ABC       ABD       \n"
                                "Current total of 4 routines.\n"
                                "Routine:  'AB\n"
                                "AB        \n"
                                "Current total of 3 routines.\n"
                                "Routine:  ZZZ\n\n"
                                "Current total of 3 routines.\n"
                                "Routine:  ?D\n\nA         ABC       ABD       \n"
                                "Routine:  ?d\n\nA         ABC       ABD       \n"
                                "Routine:  ?X\n{}\n"
                                "' as the 1st character to remove routines from the list\n"
                                "?D for the currently selected routines\n"
                                "Routine:  \n"
                                "3: A=a/ ABC=a/ ABD=b/\n",
                                help));
}

TEST_F(Selector, EightNamesFillALineAndALongNameTakesTwoColumns) {
  for (const char* stem : {"N1", "N2", "N3", "N4LONGERNAME", "N5", "N6", "N7", "N8", "N9"})
    env.write(std::string("d/") + stem + ".o", "");
  EXPECT_EQ(run(on_path("d") + "do OBJ^%PICKRTN\n" + show(), "N*\n\n"),
            "Routine:  N*\n"
            "N1        N2        N3        N4LONGERNAME        N5        N6        N7        \n"
            "N8        N9        \n"
            "Current total of 9 routines.\n"
            "Routine:  \n"
            "9: N1=d/ N2=d/ N3=d/ N4LONGERNAME=d/ N5=d/ N6=d/ N7=d/ N8=d/ N9=d/\n");
}

TEST_F(Selector, ListingReplacesTheListWithEachPattern) {
  const std::string code = on_path("a b c") + "do RD^%PICKRTN\n" + show() + "kill %ZR do RD^%PICKRTN\n" +
                           show() + "set %ZR=\"%*\" do RD^%PICKRTN\n" + show();
  EXPECT_EQ(run(code, "A*\nB\n?\n\n\n"),
            fmt::format("Routine:  A*\n"
                        "A         AB        ABC       ABD       \n"
                        "Total of 4 routines.\n"
                        "Routine:  B\n"
                        "B         \n"
                        "Total of 1 routine.\n"
                        "Routine:  ?\n{}\nRoutine:  \n"
                        "1: B=a/\n"
                        "Routine:  \n"
                        "%A        %B        %C        A         AB        ABC       ABD       B         \n"
                        "C         CD        D         E         \n"
                        "Total of 12 routines.\n"
                        "*: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/\n"
                        "%A        %B        %C        %*: %A=a/ %B=b/ %C=c/\n",
                        help));
}

TEST_F(Selector, CallAddsToWhatIsSelected) {
  const std::string code = on_path("a b c") + R"(kill %ZE set %ZR="A*" do CALL^%PICKRTN
      write $data(%ZE),! set %ZR="D*" do returns^%PICKRTN
      )" + show() + R"(set %ZE=".o",%ZR="A*" do CALL^%PICKRTN write %ZE," ",%ZR,!
      set %ZE=".x",%ZR="" do CALL^%PICKRTN write %ZE,!
      )" + show();
  EXPECT_EQ(run(code, "E\n\n"),
            "0\n"
            "5: A=a/ AB=c/ ABC=a/ ABD=b/ D=b/\n"
            ".o 5\n"
            "Routine:  E\n"
            "E         \n"
            "Current total of 6 routines.\n"
            "Routine:  \n"
            ".m\n"
            "6: A=a/ AB=c/ ABC=a/ ABD=b/ D=b/ E=c/\n");
}

TEST_F(Selector, BothPairsSourcesWithTheirObjects) {
  env.write("o/AB.o", "");
  env.write("o/_B.o", "");
  env.write("o/Q.o", "");
  const std::string code = on_path("o(a b c)") + "set %ZE=\"keep\",%ZI(\"*\")=\"\" do BOTH^%PICKRTN\n" +
                           show() + show("%ZRO") + "write %ZE,$data(%ZI),!\nkill %ZI do BOTH^%PICKRTN\n" +
                           show() + show("%ZRO") + "write $data(%ZI),!\n";
  EXPECT_EQ(run(code, "AB*\n\n"),
            "12: %A=a/ %B=b/ %C=c/ A=a/ AB=c/ ABC=a/ ABD=b/ B=a/ C=a/ CD=a/ D=b/ E=c/\n"
            "3: %B=o/ AB=o/ Q=o/\n"
            "keep10\n"
            "Routine:  AB*\n"
            "AB        ABC       ABD       \n"
            "Current total of 3 routines.\n"
            "Routine:  \n"
            "3: AB=c/ ABC=a/ ABD=b/\n"
            "1: AB=o/\n"
            "0\n");
}

TEST_F(Selector, TheEndOfTheInputEndsTheDialogueAsAnEmptyAnswerDoes) {
  env.write("o/AB.o", "");
  for (const std::string entry : {"^%PICKRTN", "SRC^%PICKRTN", "OBJ^%PICKRTN", "BOTH^%PICKRTN"}) {
    const std::string code = on_path("o(a b c)") + "do " + entry + "\n" + show() + show("%ZRO");
    const std::string answered = run(code, "AB*\n\n");
    EXPECT_THAT(answered,
                HasSubstr("\nRoutine:  \n" + std::string(entry == "OBJ^%PICKRTN" ? "1" : "3") + ": "));
    EXPECT_EQ(run(code, "AB*\n"), answered) << entry;
    EXPECT_EQ(run(code, ""), run(code, "\n")) << entry;
  }
}

TEST_F(Selector, PatternFilesNestAndEndTheDialogue) {
  env.write("list", "A*\n@more\nB\n");
  env.write("more", "'AB\n");
  const std::string code = on_path("a b c") + "do ^%PICKRTN\n" + show() + "do ^%PICKRTN\n" + show();
  // Names go below the line that selects them, as they go below an answer.
  const std::string once =
      "Routine:  @list\n"
      "A*\nA         AB        ABC       ABD       \n"
      "@more\n"
      "'AB\nAB        \n"
      "B\nB         \n";
  EXPECT_EQ(run(code, "@list\n@list\n"),
            once + "4: A=a/ ABC=a/ ABD=b/ B=a/\n" + once + "4: A=a/ ABC=a/ ABD=b/ B=a/\n");
}

TEST_F(Selector, APatternFileIsNotReadInsideItself) {
  env.write("self", "A\n@self\n@./loop\n@gone\nB\n");
  env.shell("ln -s self loop");
  const std::string output = run(on_path("a b c") + "do ^%PICKRTN\n" + show(), "@loop\n");
  EXPECT_EQ(output,
            "Routine:  @loop\n"
            "A\nA         \n"
            "@self\n"
            "Pattern file self is already being read, and is not read again.\n"
            "@./loop\n"
            "Pattern file ./loop is already being read, and is not read again.\n"
            "@gone\n"
            "Cannot open gone: No such file or directory\n"
            "B\nB         \n2: A=a/ B=a/\n");
}

TEST_F(Selector, AMissingPatternFileIsReportedAndTheDialogueGoesOn) {
  EXPECT_THAT(run(on_path("a b c") + "do ^%PICKRTN\n" + show(), "@gone\nC\n\n"),
              EndsWith("Routine:  @gone\nCannot open gone: No such file or directory\n"
                       "Routine:  C\nC         \nCurrent total of 1 routine.\nRoutine:  \n1: C=a/\n"));
}

TEST_F(Selector, TwoComparesTheFirstSourceDirectoriesOfTwoPaths) {
  const std::string code = R"m(set saved=$zroutines,DIR1="o(a b)",DIR2="c"
      do TWO^%PICKRTN(DIR1,DIR2)
      )m" + show() + R"m(write $zroutines=saved,!
      set %ZR="kept" do TWO^%PICKRTN("a")
      write $data(%ZR),!
      do TWO^%PICKRTN("a","/no/such")
      write $data(%ZR),$zroutines=saved,!)m";
  env.write("o/keep", "");
  EXPECT_EQ(
      run(code, "A*\n?\n%*\nX:*\n\n"),
      fmt::format("Routine: A*\n\nCurrent total of 3 routines.\n"
                  "Routine: ?\n{}\n' as the 1st character to remove routines from the list\n"
                  "?D for the currently selected routines\nRoutine: %*\n\nCurrent total of 5 routines.\n"
                  "Routine: X:*\n\nCurrent total of 9 routines.\n"
                  "Routine: \n"
                  "9: %A=a/|c/ %C=|c/ A=a/|c/ AB=|c/ ABC=a/ B=a/ C=a/ CD=a/ E=|c/\n"
                  "1\n0\n01\n",
                  help));
}

TEST_F(Selector, SearchPathsOfEveryForm) {
  env.write("o/OB.o", "");
  env.write("HERE.m", "");
  env.set("ROUTINE_TOP", env.home());
  const std::string library = runtime_directory() + "/libgtmutil.so";
  std::string code = "zlink \"_PICKRTN\" zlink \"_MFRAME\"\n";
  const auto select = [](const std::string& zroutines, const std::string& type) {
    return fmt::format(
        "set $zroutines=\"{}\",%ZE=\"{}\" kill %ZI set %ZI(\"%*\")=\"\",%ZI(\"ABD\")=\"\","
        "%ZI(\"HERE\")=\"\",%ZI(\"OB\")=\"\" do INT^%PICKRTN\n",
        zroutines, type);
  };
  code += select("o(a b) c", ".m") + show() + select("o(a b) c", ".o") + show() +
          select("$ROUTINE_TOP/a* " + library + " gone b", ".m") + "zsystem \"rm -r gone\"\n" +
          "kill %ZE do INT^%PICKRTN\n" + show() + select("", ".m") + show() + select("o()", ".m") + show();
  env.write("gone/keep", "");
  EXPECT_EQ(run(code),
            "4: %A=a/ %B=b/ %C=c/ ABD=b/\n"
            "1: OB=o/\n"
            "3: %A=a/ %B=b/ ABD=b/\n"
            "1: HERE=\n"
            "-:\n");
}

TEST_F(Selector, AnErrorEndsTheDialogueWithTheSelectionKept) {
  env.add_routine("%ASKLINE", R"m(quit
      @PROMPT(prompt,default) new x read x set READ("ZB")=13 write prompt,x quit:x'="boom" x  quit 1/0)m");
  const std::string output =
      run(on_path("a b c") + "do ^%PICKRTN\n" + show() + "write $ztrap,!", "A:B\nboom\n");
  EXPECT_THAT(output, StartsWith("Routine:  A:B\n"
                                 "A         AB        ABC       ABD       B         \n"
                                 "Current total of 5 routines.\n"
                                 "Routine:  boom\n"
                                 "PROMPT^%ASKLINE,%"));
  EXPECT_THAT(output, HasSubstr("-E-DIVZERO, "));
  EXPECT_THAT(output, EndsWith("\nA:B: A=a/ AB=c/ ABC=a/ ABD=b/ B=a/\n\n"));
}

TEST_F(Selector, ControlCAbandonsALongListingAndKeepsWhatItSelected) {
  for (int number = 0; number < 20'000; ++number) env.write(fmt::format("many/N{:05}.m", number), "");
  Process session = env.start_on_terminal(on_path("many") + R"(do ^%PICKRTN
      set n="",c=0 for  set n=$order(%ZR(n)) quit:n=""  set c=c+1
      write !,"selected ",%ZR," of ",c,! hang 60)");
  session.answer("Routine:  ", "*");
  session.expect("N00010");
  session.send("\x03");
  session.answer("Routine:  ", "");
  session.expect("selected ");
  const std::vector<std::string> words = split_words(session.expect("\n"));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], trim(words[2], "\r\n"));
  EXPECT_LT(std::stoi(words[0]), 20'000);
}

}  // namespace
}  // namespace hostlayer::test
