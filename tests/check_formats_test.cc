// The check's findings as other programs read them: JSON Lines parsed by
// jq, and a SARIF log parsed by jq and, where it is installed, checked by
// the SARIF validator (QUORVANE_SARIF_MULTITOOL names it, else it is looked
// for on the PATH).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

// A literal and a comment finding, a CP437 letter in a word, a UTF-8 line
// whose characters and bytes differ, and a label that holds a quote, a
// backslash and a control byte.
const char kSource[] =
    "PRINT \"Gr\x81sse wrold\" ' zzx \"x\\y\"\r\n"
    "PRINT \"caf\xC3\xA9 wrold\"\r\n";
const char kLabel[] = "dir/a\"b\\c\x01.bas";

RunResult CheckInput(const ScratchDir& dir, std::vector<std::string> args) {
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  args.insert(args.begin(), {"--check", "--lang=qv_TEST", std::string("--label=") + kLabel, "/C"});
  args.push_back("-");
  return RunQuorvane(dir.path(), args, Input(kSource));
}

RunResult Jq(const ScratchDir& dir, const std::vector<std::string>& args,
             const std::string& input) {
  return RunProgram("/usr/bin/jq", dir.path(), args, Input(input));
}

// As given, but for its control characters, which a terminal would act
// on: those are escaped.
TEST(CheckFormats, TextNamesTheLabelAsGiven) {
  ScratchDir dir;
  const RunResult run = CheckInput(dir, {"--format=text"});
  const std::string label = "dir/a\"b\\c\\001.bas";
  EXPECT_EQ(run.Out, label + ":1:8: Gr\xC3\xBCsse\n" + label + ":1:15: wrold\n" + label +
                         ":1:24: zzx\n" + label + ":2:14: wrold\n");
  EXPECT_EQ(run.Status, 1);
}

TEST(CheckFormats, JsonLinesOneObjectAFindingThatJqReads) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  RunResult run = CheckInput(dir, {"--format=json"});
  const std::string source = "{\"source\":\"dir/a\\\"b\\\\c\\u0001.bas\",";
  EXPECT_EQ(run.Out,
            source + "\"line\":1,\"column\":8,\"word\":\"Gr\xC3\xBCsse\",\"kind\":\"literal\"}\n" +
                source + "\"line\":1,\"column\":15,\"word\":\"wrold\",\"kind\":\"literal\"}\n" +
                source + "\"line\":1,\"column\":24,\"word\":\"zzx\",\"kind\":\"comment\"}\n" +
                source + "\"line\":2,\"column\":14,\"word\":\"wrold\",\"kind\":\"literal\"}\n");
  EXPECT_EQ(run.Status, 1);
  // jq reads every line, and gives the label back byte for byte.
  const RunResult sources = Jq(dir, {"-r", ".source"}, run.Out);
  EXPECT_EQ(sources.Status, 0) << sources.Err;
  EXPECT_EQ(sources.Out,
            std::string(kLabel) + "\n" + kLabel + "\n" + kLabel + "\n" + kLabel + "\n");

  run = CheckInput(dir, {"--format=json", "--suggest"});
  const RunResult suggested = Jq(dir, {"-c", "[.word, .suggestions]"}, run.Out);
  EXPECT_EQ(suggested.Status, 0) << suggested.Err;
  EXPECT_EQ(suggested.Out,
            "[\"Gr\xC3\xBCsse\",[\"Gr\xC3\xBC\xC3\x9F"
            "e\"]]\n[\"wrold\",[\"world\",\"worlds\"]]\n[\"zzx\",[]]\n"
            "[\"wrold\",[\"world\",\"worlds\"]]\n");
}

// --suggest=N keeps the first N suggestions, in their order, in every
// format; worls has two.
TEST(CheckFormats, EveryFormatCarriesTheSuggestionsAskedFor) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"worls\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const auto run = [&](const std::vector<std::string>& args) {
    std::vector<std::string> line = {"--check", "--lang=qv_TEST", "P.BAS"};
    line.insert(line.end(), args.begin(), args.end());
    return RunQuorvane(dir.path(), line);
  };
  const RunResult all = run({"--suggest"});
  EXPECT_EQ(all.Out, "P.BAS:1:8: worls (world, worlds)\n");
  EXPECT_EQ(run({"--suggest=1"}).Out, "P.BAS:1:8: worls (world)\n");
  EXPECT_EQ(run({"--suggest=9", "--list"}).Out, "1 worls (world, worlds)\n");
  const RunResult json = run({"--suggest=1", "--format=json"});
  EXPECT_EQ(Jq(dir, {"-c", ".suggestions"}, json.Out).Out, "[\"world\"]\n");
  const char kFixes[] =
      "[.runs[0].results[0].fixes[].artifactChanges[0].replacements[0].insertedContent.text]";
  EXPECT_EQ(Jq(dir, {"-c", kFixes}, run({"--suggest=1", "--format=sarif"}).Out).Out,
            "[\"world\"]\n");
  EXPECT_EQ(Jq(dir, {"-c", kFixes}, run({"--suggest=2", "--format=sarif"}).Out).Out,
            "[\"world\",\"worlds\"]\n");
  const RunResult refused = run({"--suggest=0"});
  EXPECT_EQ(refused.Status, 2);
  EXPECT_EQ(refused.Out, "");
  EXPECT_EQ(
      refused.Err,
      "quorvane: option '--suggest' takes a count from 1 to 9, not '0'\nTry 'quorvane --help'.\n");
}

// The whole log, byte for byte: what code-scanning services have stored
// stays comparable from one version to the next.
TEST(CheckFormats, TheSarifLogByteForByte) {
  ScratchDir dir;
  const RunResult run = CheckInput(dir, {"--format=sarif", "--suggest"});
  const std::string uri =
      "{\"artifactLocation\":{\"uri\":\"dir/a%22b%5Cc%01.bas\",\"uriBaseId\":\"SRCROOT\","
      "\"index\":0}";
  const auto region = [](int line, int start, int end) {
    return "{\"startLine\":" + std::to_string(line) + ",\"startColumn\":" + std::to_string(start) +
           ",\"endColumn\":" + std::to_string(end) + "}";
  };
  const auto result = [&](std::string message, const std::string& place,
                          const std::vector<std::string>& fixes) {
    std::string text =
        "{\"ruleId\":\"misspelled-word\",\"ruleIndex\":0,\"level\":\"warning\",\"message\":"
        "{\"text\":\"" +
        message + "\"},\"locations\":[{\"physicalLocation\":" + uri + ",\"region\":" + place +
        "}}],\"partialFingerprints\":{\"misspelledWord/v1\":\"F\"}";
    for (std::size_t i = 0; i < fixes.size(); ++i) {
      text += (i == 0 ? ",\"fixes\":[" : ",") +
              std::string("{\"description\":{\"text\":\"Replace with '") + fixes[i] +
              "'\"},\"artifactChanges\":[" + uri +
              ",\"replacements\":[{\"deletedRegion\":" + place +
              ",\"insertedContent\":{\"text\":\"" + fixes[i] + "\"}}]}]}";
    }
    if (!fixes.empty()) text += "]";
    return text + "}";
  };
  const std::string literal = "Misspelled word in a string literal: ";
  // The fingerprints are the same run after run; their values are the
  // test of ThePartialFingerprintsHoldUnderEditsElsewhere.
  const std::string out = std::regex_replace(
      run.Out, std::regex("\"misspelledWord/v1\":\"[0-9a-f]{16}\""), "\"misspelledWord/v1\":\"F\"");
  const std::string root = "file://" + std::filesystem::canonical(dir.path()).string() + "/";
  const std::string man_page = "file://" QUORVANE_MAN_PAGE_PATH;
  const std::string guide = "file://" QUORVANE_CHECK_GUIDE_PATH;
  EXPECT_EQ(
      out,
      "{\"$schema\":\"https://json.schemastore.org/"
      "sarif-2.1.0.json\",\"version\":\"2.1.0\",\"runs\":"
      "[{\"tool\":{\"driver\":{\"name\":\"quorvane\",\"version\":\"" QUORVANE_VERSION
      "\","
      "\"semanticVersion\":\"" QUORVANE_VERSION "\",\"informationUri\":\"" +
          man_page +
          "\","
          "\"rules\":"
          "[{\"id\":\"misspelled-word\",\"name\":\"MisspelledWord\",\"shortDescription\":{\"text\":"
          "\"A word of a string literal or comment is not in the "
          "dictionary.\"},\"fullDescription\":"
          "{\"text\":\"A word of a string literal, or of a comment when comments are checked, is "
          "neither "
          "in the Hunspell dictionary nor in a word list.\"},\"help\":{\"text\":\"Correct the "
          "word, or "
          "accept "
          "it: add it to the project's .quorvane-words, to the accept list of .quorvane.toml, or "
          "to a "
          "' quorvane: "
          "ignore WORD directive in the source.\",\"markdown\":\"Correct the word, or accept it: "
          "add "
          "it to the "
          "project's `.quorvane-words`, to the `accept` list of `.quorvane.toml`, or to a `' "
          "quorvane: "
          "ignore "
          "WORD` directive in the "
          "source.\"},\"helpUri\":\"" +
          guide +
          "#word-files\","
          "\"defaultConfiguration\":{\"level\":"
          "\"warning\"}}]}},\"originalUriBaseIds\":{\"SRCROOT\":{\"uri\":\"" +
          root +
          "\"}},"
          "\"columnKind\":\"unicodeCodePoints\",\"results\":[\n" +
          result(literal + "Gr\xC3\xBCsse", region(1, 8, 14),
                 {"Gr\xC3\xBC\xC3\x9F"
                  "e"}) +
          ",\n" + result(literal + "wrold", region(1, 15, 20), {"world", "worlds"}) + ",\n" +
          result("Misspelled word in a comment: zzx", region(1, 24, 27), {}) + ",\n" +
          result(literal + "wrold", region(2, 14, 19), {"world", "worlds"}) +
          "\n],\"invocations\":[{\"executionSuccessful\":true}],\"artifacts\":[{\"location\":"
          "{\"uri\":\"dir/a%22b%5Cc%01.bas\",\"uriBaseId\":\"SRCROOT\"},\"encoding\":"
          "\"IBM437\"}]}]}\n");
}

// Suggestions change no finding: without them, the findings of every
// format are those of a run that asks for none.
TEST(CheckFormats, SuggestionsChangeNoFinding) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  std::string text = CheckInput(dir, {"--suggest=9"}).Out;
  for (std::size_t open; (open = text.find(" (")) != std::string::npos;) {
    text.erase(open, text.find(')', open) - open + 1);
  }
  EXPECT_EQ(text, CheckInput(dir, {}).Out);
  const std::vector<std::string> json = {"-c", "del(.suggestions)"};
  EXPECT_EQ(Jq(dir, json, CheckInput(dir, {"--format=json", "--suggest=9"}).Out).Out,
            Jq(dir, json, CheckInput(dir, {"--format=json"}).Out).Out);
  const std::vector<std::string> sarif = {"-c", ".runs[0].results[] | del(.fixes)"};
  EXPECT_EQ(Jq(dir, sarif, CheckInput(dir, {"--format=sarif", "--suggest=9"}).Out).Out,
            Jq(dir, sarif, CheckInput(dir, {"--format=sarif"}).Out).Out);
}

const char kSarifPlaces[] =
    ".runs[0].results[] | .locations[0].physicalLocation as $p | "
    "\"\\($p.artifactLocation.uri) \\($p.region.startLine):\\($p.region.startColumn)-"
    "\\($p.region.endColumn) \\(.ruleId) \\(.message.text) [\\([.fixes[]?.artifactChanges[0]."
    "replacements[0].insertedContent.text] | join(\",\"))]\"";

TEST(CheckFormats, OneSarifLogWithAResultAFindingAndItsFixes) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  const RunResult run = CheckInput(dir, {"--format=sarif", "--suggest"});
  EXPECT_EQ(run.Status, 1);
  const RunResult head = Jq(dir,
                            {"-c",
                             "[.version, (.runs | length), .runs[0].columnKind, "
                             ".runs[0].tool.driver.rules[0].id]"},
                            run.Out);
  EXPECT_EQ(head.Out, "[\"2.1.0\",1,\"unicodeCodePoints\",\"misspelled-word\"]\n") << head.Err;
  // Columns count characters of the source's encoding: not UTF-8 as a
  // whole (its first line is CP437's), so CP437's, a byte each, though
  // the check read the second line's text as UTF-8.
  const RunResult places = Jq(dir, {"-r", kSarifPlaces}, run.Out);
  EXPECT_EQ(places.Out,
            "dir/a%22b%5Cc%01.bas 1:8-14 misspelled-word Misspelled word in a string literal: "
            "Gr\xC3\xBCsse [Gr\xC3\xBC\xC3\x9F"
            "e]\n"
            "dir/a%22b%5Cc%01.bas 1:15-20 misspelled-word Misspelled word in a string literal: "
            "wrold [world,worlds]\n"
            "dir/a%22b%5Cc%01.bas 1:24-27 misspelled-word Misspelled word in a comment: zzx []\n"
            "dir/a%22b%5Cc%01.bas 2:14-19 misspelled-word Misspelled word in a string literal: "
            "wrold [world,worlds]\n")
      << places.Err;
}

// Each source's columns are counted in the characters of its encoding,
// which its artifact states: UTF-8 for a source written in it, else the
// code page the check chose or --encoding gave. The bytes CD BB of a
// CP437 box are valid UTF-8, but not in a source that is not UTF-8.
TEST(CheckFormats, TheSarifColumnsAreCharactersOfTheSourcesEncoding) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  struct Case {
    const char* Source;
    std::vector<std::string> Args;
    const char* Expected;  // the region's columns and the artifact's encoding
  };
  const Case cases[] = {
      {"PRINT \"caf\xC3\xA9 wrold\"\r\n", {}, "13-18 UTF-8\n"},
      {"PRINT \"\xC9\xCD\xCD\xBB\"\r\nPRINT \"\xCD\xBB wrold\"\r\n", {}, "11-16 IBM437\n"},
      {"PRINT \"caf\x82 wrold\"\r\n", {"--encoding=cp850"}, "13-18 IBM850\n"},
      {"PRINT \"hello wrold\"\r\n", {}, "14-19 IBM437\n"},
  };
  for (const Case& test : cases) {
    ScratchDir dir;
    dir.Write("P.BAS", test.Source);
    setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
    std::vector<std::string> args = {"--check", "--lang=qv_TEST", "--format=sarif"};
    args.insert(args.end(), test.Args.begin(), test.Args.end());
    args.push_back("P.BAS");
    const RunResult run = RunQuorvane(dir.path(), args);
    EXPECT_EQ(run.Status, 1) << test.Source << run.Err;
    const RunResult found =
        Jq(dir,
           {"-r",
            ".runs[0] | .results[0].locations[0].physicalLocation as $p | \"\\($p.region."
            "startColumn)-\\($p.region.endColumn) \\(.artifacts[$p.artifactLocation.index]."
            "encoding)\""},
           run.Out);
    EXPECT_EQ(found.Out, test.Expected) << test.Source << found.Err;
  }
}

TEST(CheckFormats, ACleanRunIsAnEmptySarifLog) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"hello\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--format=sarif", "P.BAS"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(Jq(dir, {"-c", ".runs[0].results"}, run.Out).Out, "[]\n");
}

TEST(CheckFormats, ASourceThatCannotBeReadLeavesTheLogWhole) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--format=sarif", "NONE.BAS", "P.BAS"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(Jq(dir, {"-c", "[.runs[0].results[].message.text]"}, run.Out).Out,
            "[\"Misspelled word in a string literal: wrold\"]\n");
}

TEST(CheckFormats, AFailedRunSaysSoInTheSarifLog) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"hello\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult run =
      RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--format=sarif", "P.BAS", "NONE.BAS"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(Jq(dir, {"-c", ".runs[0].invocations"}, run.Out).Out,
            "[{\"executionSuccessful\":false,\"toolExecutionNotifications\":[{\"level\":\"error\","
            "\"message\":"
            "{\"text\":\"NONE.BAS could not be checked\"},\"locations\":[{\"physicalLocation\":"
            "{\"artifactLocation\":{\"uri\":\"NONE.BAS\",\"uriBaseId\":\"SRCROOT\"}}}]}]}]\n");
}

TEST(CheckFormats, TheSarifUrisStartAtTheRepositorysRoot) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  dir.Write(".git/HEAD", "");
  dir.Write("src/P.BAS", "PRINT \"wrold\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const RunResult run =
      RunQuorvane(dir / "src", {"--check", "--lang=qv_TEST", "--format=sarif", "P.BAS"});
  EXPECT_EQ(
      Jq(dir, {"-c", ".runs[0].results[0].locations[0].physicalLocation.artifactLocation"}, run.Out)
          .Out,
      "{\"uri\":\"src/P.BAS\",\"uriBaseId\":\"SRCROOT\",\"index\":0}\n");
  EXPECT_EQ(Jq(dir, {"-r", ".runs[0].originalUriBaseIds.SRCROOT.uri"}, run.Out).Out,
            "file://" + std::filesystem::canonical(dir.path()).string() + "/\n");
}

TEST(CheckFormats, ThePartialFingerprintsHoldUnderEditsElsewhere) {
  if (ReadFile("/usr/bin/jq").empty()) GTEST_SKIP() << "jq is not installed";
  ScratchDir dir;
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const auto fingerprints = [&dir](const std::string& source) {
    dir.Write("P.BAS", source);
    const RunResult run =
        RunQuorvane(dir.path(), {"--check", "--lang=qv_TEST", "--format=sarif", "P.BAS"});
    return Jq(dir, {"-r", ".runs[0].results[].partialFingerprints[\"misspelledWord/v1\"]"}, run.Out)
        .Out;
  };
  const std::string before = fingerprints("PRINT \"wrold\"\r\nPRINT \"Helo wrold\"\r\n");
  const std::string after =
      fingerprints("REM new first line\r\n\r\nPRINT \"wrold\"\r\nX = 1: PRINT \"Helo wrold\"\r\n");
  EXPECT_EQ(before, after);
  // Three findings, three fingerprints: the same word in another text, or
  // again in the same one, is another finding.
  std::set<std::string> distinct;
  for (std::size_t start = 0, end; (end = before.find('\n', start)) != std::string::npos;
       start = end + 1) {
    distinct.insert(before.substr(start, end - start));
  }
  EXPECT_EQ(distinct.size(), 3u) << before;
}

std::string SarifValidator() {
  if (const char* named = getenv("QUORVANE_SARIF_MULTITOOL")) return named;
  const char* path = getenv("PATH");
  std::string folders = path == nullptr ? "" : path;
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/sarif-multitool";
    if (end > start && !ReadFile(candidate).empty()) return candidate;
    start = end + 1;
  }
  return "";
}

TEST(CheckFormats, TheSarifValidatorFindsNoError) {
  const std::string validator = SarifValidator();
  if (validator.empty()) GTEST_SKIP() << "sarif-multitool is not installed";
  ScratchDir dir;
  const std::vector<std::vector<std::string>> runs = {{"--format=sarif", "--suggest"},
                                                      {"--format=sarif"}};
  for (const auto& args : runs) {
    const RunResult run = CheckInput(dir, args);
    dir.Write("log.sarif", run.Out);
    const RunResult checked = RunProgram(validator, dir.path(), {"validate", "log.sarif"});
    EXPECT_EQ(checked.Status, 0) << checked.Err;
    // The validator's status is 0 whatever it finds; its report tells.
    EXPECT_EQ(checked.Out.find(": error "), std::string::npos) << checked.Out;
    EXPECT_NE(checked.Out.find("1 files scanned"), std::string::npos) << checked.Out;
  }
}

// The rules of code scanning as well as SARIF's own, "Gh;Sarif": no error
// and no warning on a log with results and fixes, nor on one of a run in
// which a source failed.
TEST(CheckFormats, CodeScanningTakesTheSarifLog) {
  const char* validator = getenv("QUORVANE_SARIF_MULTITOOL_PROGRAM");
  if (validator == nullptr) GTEST_SKIP() << "QUORVANE_SARIF_MULTITOOL_PROGRAM names no validator";
  ScratchDir dir;
  dir.Write("P.BAS", "PRINT \"wrold Helo\"\r\n");
  dir.Write("C.BAS", "PRINT \"\xC9\xCD\xBB caf\x82 wrold\"\r\n");
  dir.Write("U.BAS", "PRINT \"caf\xC3\xA9 wrold\"\r\n");
  setenv("DICPATH", QUORVANE_TEST_DICTIONARY_DIR, 1);
  const std::vector<std::vector<std::string>> runs = {{"--suggest", "P.BAS"},
                                                      {"P.BAS", "NONE.BAS"},
                                                      {"--lang=qv_TEST", "NONE.BAS"},
                                                      {"--suggest", "C.BAS", "U.BAS", "P.BAS"}};
  for (const auto& args : runs) {
    std::vector<std::string> all = {"--check", "--lang=qv_TEST", "--format=sarif"};
    all.insert(all.end(), args.begin(), args.end());
    dir.Write("log.sarif", RunQuorvane(dir.path(), all).Out);
    const RunResult checked =
        RunProgram(validator, dir.path(), {"validate", "--rule-kind", "Gh;Sarif", "log.sarif"});
    EXPECT_EQ(checked.Status, 0) << checked.Err;
    EXPECT_EQ(checked.Out.find(": error "), std::string::npos) << checked.Out;
    EXPECT_EQ(checked.Out.find(": warning "), std::string::npos) << checked.Out;
    EXPECT_NE(checked.Out.find("1 files scanned"), std::string::npos) << checked.Out;
  }
}

}  // namespace
}  // namespace quorvane::testing
