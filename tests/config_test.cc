// The settings files end to end: .quorvane.toml in a scratch repository and
// the personal one, read by the built binary's check, fix, template,
// translation and --show-config, with the project's own small dictionary.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace quorvane::testing {
namespace {

const std::string kDictionaryDir = QUORVANE_TEST_DICTIONARY_DIR;

// Runs quorvane in the folder sub of dir (the repository's root when
// empty), with DICPATH naming the test dictionary's folder and the personal
// settings in dir's "home" folder.
RunResult RunIn(const ScratchDir& dir, const std::string& sub,
                const std::vector<std::string>& args) {
  setenv("DICPATH", kDictionaryDir.c_str(), 1);
  RunOptions options;
  options.Environment["XDG_CONFIG_HOME"] = dir / "home";
  return RunQuorvane(sub.empty() ? dir.path() : dir / sub, args, options);
}

struct ConfigCase {
  const char* What;
  std::map<std::string, std::string> Files;  // ".git/HEAD" makes the root a repository
  std::string Folder;                        // where the run starts, from the root
  std::vector<std::string> Args;
  std::string Out;
  int Status;
  std::string Err = "";
};

const char kProgram[] = "PRINT \"wrold Helo\" ' commnet\r\n";

const ConfigCase kCases[] = {
    {"without a settings file",
     {{".git/HEAD", ""}, {"P.BAS", kProgram}},
     "",
     {"--check", "--lang=qv_TEST", "P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:1:14: Helo\n",
     1},
    {"lang and comments from the file",
     {{".git/HEAD", ""},
      {".quorvane.toml", "lang = [\"qv_TEST\"]\ncomments = true\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:1:14: Helo\nP.BAS:1:22: commnet\n",
     1},
    {"accept and ignore-patterns change the findings",
     {{".git/HEAD", ""},
      {".quorvane.toml",
       "lang = [\"qv_TEST\"]\naccept = [\"wrold\"]\nignore-patterns = [\"H[a-z]+o\"]\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "P.BAS"},
     "",
     0},
    {"the files from the repository's root down to the source add up; the nearer scalar wins",
     {{".git/HEAD", ""},
      {".quorvane.toml", "lang = [\"qv_TEST\"]\naccept = [\"wrold\"]\ncomments = true\n"},
      {"sub/.quorvane.toml", "accept = [\"Helo\"]\ncomments = false\n"},
      {"sub/P.BAS", kProgram}},
     "sub",
     {"--check", "P.BAS"},
     "",
     0},
    {"a file above the repository's root is not read",
     {{".quorvane.toml", "accept = [\"wrold\"]\n"}, {"r/.git/HEAD", ""}, {"r/P.BAS", kProgram}},
     "r",
     {"--check", "--lang=qv_TEST", "P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:1:14: Helo\n",
     1},
    {"the personal file comes first, and its words file beside it",
     {{".git/HEAD", ""},
      {"home/quorvane/config.toml", "lang = [\"qv_TEST\"]\ncomments = true\n"},
      {"home/quorvane/words", "Helo\n"},
      {".quorvane.toml", "comments = false\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "P.BAS"},
     "P.BAS:1:8: wrold\n",
     1},
    {"the command line overrides every file",
     {{".git/HEAD", ""},
      {".quorvane.toml", "lang = [\"en_NONE\"]\nsyntax = \"dos\"\n"},
      {"P.BAS", "PRINT \"hello\" ' wrold\r\nREMARK zzx\r\n"}},
     "",
     {"--check", "--lang=qv_TEST", "--syntax=basic", "/C", "P.BAS"},
     "P.BAS:1:17: wrold\n",
     1},
    {"word files relative to their settings file's folder",
     {{".git/HEAD", ""},
      {"cfg/.quorvane.toml", "lang = [\"qv_TEST\"]\nwords = [\"../w/list.txt\"]\n"},
      {"w/list.txt", "wrold\n"},
      {"cfg/P.BAS", kProgram}},
     "cfg",
     {"--check", "P.BAS"},
     "P.BAS:1:14: Helo\n",
     1},
    {"--no-config reads none",
     {{".git/HEAD", ""},
      {".quorvane.toml", "accept = [\"wrold\", \"Helo\"]\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "--no-config", "--lang=qv_TEST", "P.BAS"},
     "P.BAS:1:8: wrold\nP.BAS:1:14: Helo\n",
     1},
    {"--config=FILE reads that one alone",
     {{".git/HEAD", ""},
      {".quorvane.toml", "accept = [\"wrold\"]\n"},
      {"other.toml", "accept = [\"Helo\"]\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "--config=other.toml", "--lang=qv_TEST", "P.BAS"},
     "P.BAS:1:8: wrold\n",
     1},
    {"an unknown key and a wrong type are warnings with the file and line; the rest holds",
     {{".git/HEAD", ""},
      {".quorvane.toml",
       "lang = [\"qv_TEST\"]\nformat = \"sarif\"\ncomments = \"yes\"\naccept = [\"wrold\", 3]\n"},
      {"P.BAS", kProgram}},
     "",
     {"--check", "P.BAS"},
     "P.BAS:1:14: Helo\n",
     1,
     "quorvane: warning: /ROOT/.quorvane.toml:2: unknown key 'format'\n"
     "quorvane: warning: /ROOT/.quorvane.toml:3: key 'comments' takes a boolean, not a string\n"
     "quorvane: warning: /ROOT/.quorvane.toml:4: key 'accept' takes strings, not an integer\n"},
    {"a file that is not TOML: its sources are not checked, the others are",
     {{".git/HEAD", ""},
      {"bad/.quorvane.toml", "lang = [\"qv_TEST\"\ncomments = true\n"},
      {"bad/A.BAS", kProgram},
      {"B.BAS", kProgram}},
     "",
     {"--check", "--lang=qv_TEST", "bad/A.BAS", "B.BAS"},
     "B.BAS:1:8: wrold\nB.BAS:1:14: Helo\n",
     2},
    {"a folder's own dictionary judges its sources afresh, with no answer kept from another's",
     {{".git/HEAD", ""},
      {"a/.quorvane.toml", "lang = [\"qv_TEST\"]\n"},
      {"a/A.BAS", "PRINT \"hello Spiela world\"\r\n"},  // no edit makes it a word: a name
      {"b/.quorvane.toml", "lang = [\"zz_TEST\"]\n"},
      {"b/B.BAS", "PRINT \"hallo Spiela welt\"\r\n"}},  // one edit from spiel: a typo
     "",
     {"--check", "a/A.BAS", "b/B.BAS"},
     "b/B.BAS:1:14: Spiela\n",
     1,
     "1 misspelled word in 1 of 2 sources\n"},
    {"extraction reads no settings file",
     {{".git/HEAD", ""}, {".quorvane.toml", "this is not TOML\n"}, {"P.BAS", kProgram}},
     "",
     {"-q", "-o", "-", "/C", "P.BAS"},
     "1: \"wrold Helo\"\r\n1: ' commnet\r\n",
     0},
    {"--show-config names where each setting comes from",
     {{".git/HEAD", ""},
      {".quorvane.toml", "accept = [\"wrold\"]\nsuggest = 2\n"},
      {"sub/.quorvane.toml", "# nearer\naccept = [\"Helo\"]\n"}},
     "sub",
     {"--show-config", "--lang=qv_TEST", "P.BAS"},
     "# P.BAS\n"
     "lang = [\n  \"qv_TEST\",  # command line\n]\n"
     "accept = [\n  \"wrold\",  # /ROOT/.quorvane.toml:1\n  \"Helo\",  # "
     "/ROOT/sub/.quorvane.toml:2\n]\n"
     "suggest = 2  # /ROOT/.quorvane.toml:2\n",
     0},
    {"--show-config takes a folder's sources, as the check walks them",
     {{".git/HEAD", ""},
      {"sub/.quorvane.toml", "accept = [\"wrold\"]\n"},
      {"sub/A.BAS", kProgram},
      {"sub/B.bi", kProgram}},
     "",
     {"--show-config", "sub"},
     "# sub/A.BAS\naccept = [\n  \"wrold\",  # /ROOT/sub/.quorvane.toml:1\n]\n"
     "# sub/B.bi\naccept = [\n  \"wrold\",  # /ROOT/sub/.quorvane.toml:1\n]\n",
     0},
    {"--show-config escapes what a terminal would act on, in names and values",
     {{".git/HEAD", ""}, {"\x1b[2J/.quorvane.toml", "accept = [\"a\\u202Eb\", \"c\\u0085d\"]\n"}},
     "\x1b[2J",
     {"--show-config", "P.BAS"},
     "# P.BAS\n"
     "accept = [\n  \"a\\u202Eb\",  # /ROOT/\\033[2J/.quorvane.toml:1\n"
     "  \"c\\u0085d\",  # /ROOT/\\033[2J/.quorvane.toml:1\n]\n",
     0},
};

std::string WithRoot(std::string text, const std::string& root) {
  for (std::size_t at = 0; (at = text.find("/ROOT", at)) != std::string::npos; at += root.size()) {
    text.replace(at, 5, root);
  }
  return text;
}

TEST(Config, SettingsFilesChangeTheCheck) {
  for (const ConfigCase& c : kCases) {
    ScratchDir dir;
    for (const auto& [name, bytes] : c.Files) dir.Write(name, bytes);
    const RunResult run = RunIn(dir, c.Folder, c.Args);
    const std::string root = std::filesystem::canonical(dir.path()).string();
    EXPECT_EQ(run.Out, WithRoot(c.Out, root)) << c.What;
    EXPECT_EQ(run.Status, c.Status) << c.What << ": " << run.Err;
    if (c.Status == 2) {
      EXPECT_NE(run.Err, "") << c.What;
    } else {
      EXPECT_EQ(run.Err, WithRoot(c.Err, root)) << c.What;
    }
  }
}

TEST(Config, AFileThatIsNotTomlIsNamedWithItsLine) {
  ScratchDir dir;
  dir.Write(".git/HEAD", "");
  dir.Write(".quorvane.toml", "comments = true\n\naccept = wrold\n");
  dir.Write("P.BAS", kProgram);
  const RunResult run = RunIn(dir, "", {"--check", "--lang=qv_TEST", "P.BAS"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  const std::string root = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(run.Err.rfind("quorvane: " + root + "/.quorvane.toml:3: not a TOML file: ", 0), 0u)
      << run.Err;
}

TEST(Config, TheOutputFormatIsNoKey) {
  // A settings file must not turn a script's standard output into SARIF.
  ScratchDir dir;
  dir.Write(".git/HEAD", "");
  dir.Write(".quorvane.toml", "lang = [\"qv_TEST\"]\nformat = \"sarif\"\n");
  dir.Write("P.BAS", kProgram);
  const RunResult run = RunIn(dir, "", {"--check", "P.BAS"});
  EXPECT_EQ(run.Out, "P.BAS:1:8: wrold\nP.BAS:1:14: Helo\n");
}

TEST(Config, TheFixReadsTheSettings) {
  ScratchDir dir;
  dir.Write(".git/HEAD", "");
  dir.Write(".quorvane.toml", "lang = [\"qv_TEST\"]\ncomments = true\n");
  dir.Write("P.BAS", kProgram);
  dir.Write("fixes.txt", "commnet->comment\n");
  const RunResult run = RunIn(dir, "", {"--check", "--fix-from=fixes.txt", "--no-backup", "P.BAS"});
  EXPECT_EQ(dir.Read("P.BAS"), "PRINT \"wrold Helo\" ' comment\r\n") << run.Err;
}

// The template reads the keys it uses from the settings files as the
// check does: each gives the template the same options on the command
// line give it, and one that is not there another.
TEST(Config, TheTemplateReadsTheSettings) {
  struct Case {
    const char* Key;
    std::vector<std::string> Options;  // the same on the command line
  };
  const Case cases[] = {
      {"comments = true\n", {"/C"}},
      {"syntax = \"dos\"\n", {"--syntax=dos"}},
      {"encoding = \"CP850\"\n", {"--encoding=CP850"}},
      {"all-words = true\n", {"--all-words"}},
      {"exclude = [\"B.BAS\"]\n", {"--exclude=B.BAS"}},
      {"extensions = [\"bas\", \"txt\"]\n", {"--extensions=bas,txt"}},
  };
  for (const Case& test : cases) {
    ScratchDir dir;
    dir.Write(".git/HEAD", "");
    dir.Write("A.BAS",
              "10 PRINT \"Hello world\" ' greet the user\r\n"
              "20 REMARK$ = \"it's late\"\r\n"
              "30 PRINT \"caf\x9B\"\r\n"
              "40 IF A$ = \"QUIT\" THEN END\r\n"
              "50 PRINT \"C:\\GAMES\\A.DAT\"\r\n");
    dir.Write("B.BAS", "PRINT \"other\"\r\n");
    dir.Write("C.TXT", "PRINT \"more\"\r\n");
    setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
    std::vector<std::string> plain = {"--po", "--no-config", "."};
    std::vector<std::string> given = {"--po", "--no-config"};
    given.insert(given.end(), test.Options.begin(), test.Options.end());
    given.push_back(".");
    const RunResult without = RunIn(dir, "", plain);
    const RunResult options = RunIn(dir, "", given);
    dir.Write(".quorvane.toml", test.Key);
    const RunResult with = RunIn(dir, "", {"--po", "."});
    EXPECT_EQ(with.Status, 0) << test.Key << with.Err;
    EXPECT_EQ(with.Out, options.Out) << test.Key;
    EXPECT_EQ(with.Err, options.Err) << test.Key;
    EXPECT_NE(with.Out, without.Out) << test.Key;
  }
}

// Translation reads the reading, the code page and all-words (the roles)
// from them, so that it writes back what the template took out; with
// --no-config it reads them from the command line alone.
TEST(Config, TranslationReadsTheSettings) {
  ScratchDir dir;
  dir.Write(".git/HEAD", "");
  dir.Write(".quorvane.toml", "encoding = \"CP850\"\nall-words = true\n");
  const std::string source =
      "10 PRINT \"caf\x9B\"\r\n"
      "20 IF A$ = \"QUIT\" THEN END\r\n";
  dir.Write("t.po",
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "msgid \"caf\xC3\xB8\"\nmsgstr \"caf\xC3\xB8!\"\n"
            "msgid \"QUIT\"\nmsgstr \"STOP\"\n");
  dir.Write("A.BAS", source);
  const RunResult plain =
      RunIn(dir, "", {"--translate=t.po", "--no-config", "--no-backup", "A.BAS"});
  EXPECT_EQ(dir.Read("A.BAS"), source) << plain.Err;
  const RunResult run = RunIn(dir, "", {"--translate=t.po", "--no-backup", "A.BAS"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(dir.Read("A.BAS"),
            "10 PRINT \"caf\x9B!\"\r\n"
            "20 IF A$ = \"STOP\" THEN END\r\n");
}

}  // namespace
}  // namespace quorvane::testing
