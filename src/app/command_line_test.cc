#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

CommandLine Parse(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"quorvane"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
}

struct SplitCase {
  std::vector<std::string> Arguments;
  std::vector<Text> Operands;
  bool Quiet;
  std::optional<Text> Output;
  std::vector<Text> NameLists;
};

TEST(ParseCommandLine, SplitsOptionsFromOperands) {
  const SplitCase cases[] = {
      {{}, {}, false, {}, {}},
      // The DOS forms are operands, left for the name rules.
      {{"foo.bas", "/c"}, {"foo.bas", "/c"}, false, {}, {}},
      {{"/cfoo"}, {"/cfoo"}, false, {}, {}},
      {{"my prog.bas", " /C "}, {"my prog.bas", " /C "}, false, {}, {}},
      {{"\\SRC\\FOO.BAS"}, {"\\SRC\\FOO.BAS"}, false, {}, {}},
      // Options stand anywhere before "--"; operands keep their order.
      {{"b.bas", "-q", "a.bas"}, {"b.bas", "a.bas"}, true, {}, {}},
      {{"--quiet", "-o", "out.txt", "x"}, {"x"}, true, "out.txt", {}},
      {{"x", "--output=out.txt"}, {"x"}, false, "out.txt", {}},
      {{"--output", "-", "-"}, {"-"}, false, "-", {}},
      {{"-qo-", "-"}, {"-"}, true, "-", {}},
      {{"-oout.txt", "x"}, {"x"}, false, "out.txt", {}},
      {{"-odd.bas"}, {}, false, "dd.bas", {}},  // hence "--" before such a name
      {{"--files-from=a.txt", "x", "--files-from", "-"}, {"x"}, false, {}, {"a.txt", "-"}},
      {{"--qu", "x"}, {"x"}, true, {}, {}},  // a long option may be cut short
      // After "--" everything is an operand.
      {{"--", "-odd.bas", "--help", "/?"}, {"-odd.bas", "--help", "/?"}, false, {}, {}},
      {{"-q", "--", "--"}, {"--"}, true, {}, {}},
      // Empty arguments are left out, wherever they stand.
      {{"foo.bas", ""}, {"foo.bas"}, false, {}, {}},
      {{"", "--", "", "a"}, {"a"}, false, {}, {}},
  };
  for (const SplitCase& c : cases) {
    const CommandLine line = Parse(c.Arguments);
    const std::string given = ::testing::PrintToString(c.Arguments);
    EXPECT_EQ(line.UsageError, "") << given;
    EXPECT_EQ(line.Asked, Question::kNone) << given;
    EXPECT_EQ(line.Operands, c.Operands) << given;
    EXPECT_EQ(line.Quiet, c.Quiet) << given;
    EXPECT_EQ(line.Output, c.Output) << given;
    EXPECT_EQ(line.NameLists, c.NameLists) << given;
  }
}

struct QuestionCase {
  std::vector<std::string> Arguments;
  Question Asked;
};

// The first question ends the parse: what follows it is not looked at.
TEST(ParseCommandLine, TheFirstQuestionIsAnswered) {
  const QuestionCase cases[] = {
      {{"-h"}, Question::kHelp},
      {{"--help"}, Question::kHelp},
      {{"/?"}, Question::kHelp},
      {{"x.bas", "/c", "/?"}, Question::kHelp},
      {{"--version"}, Question::kVersion},
      {{"--ver"}, Question::kVersion},
      {{"x.bas", "--version", "/c"}, Question::kVersion},
      {{"--version", "--help"}, Question::kVersion},
      {{"-qh", "--bogus"}, Question::kHelp},
  };
  for (const QuestionCase& c : cases) {
    const CommandLine line = Parse(c.Arguments);
    const std::string given = ::testing::PrintToString(c.Arguments);
    EXPECT_EQ(line.Asked, c.Asked) << given;
    EXPECT_EQ(line.UsageError, "") << given;
  }
}

struct UsageCase {
  std::vector<std::string> Arguments;
  Text Error;
};

TEST(ParseCommandLine, WordsUsageErrors) {
  const UsageCase cases[] = {
      {{"-x"}, "unknown option '-x'"},
      {{"-v"}, "unknown option '-v'"},
      {{"-V"}, "unknown option '-V'"},
      {{"-?"}, "unknown option '-?'"},
      {{"-qx", "a"}, "unknown option '-x'"},
      {{"a.bas", "--usage"}, "unknown option '--usage'"},
      {{"--usage=full"}, "unknown option '--usage'"},
      {{"-o"}, "option '--output' needs a value"},
      {{"x", "--output"}, "option '--output' needs a value"},
      {{"-o", "", "x"}, "option '--output' needs a value"},
      {{"--files-from="}, "option '--files-from' needs a value"},
      {{"--quiet=yes"}, "option '--quiet' takes no value"},
      {{"-o", "a", "--output=b"}, "option '--output' given twice"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      {{"--list", "x"}, "option '--list' needs '--check'"},
      {{"x", "--suggest", "--lang=de_DE"}, "option '--suggest' needs '--check'"},
      {{"--check", "--lang"}, "option '--lang' needs a value"},
      {{"--check", "--words="}, "option '--words' needs a value"},
      {{"--check", "--list=yes"}, "option '--list' takes no value"},
      {{"--check", "--l", "x"}, "unknown option '--l'"},  // --lang or --list
      {{"--encoding=CP850", "--lang=de", "x"}, "option '--encoding' needs '--check'"},
      {{"--po", "--check", "x"}, "options '--check', '--po' and '--translate' exclude each other"},
      {{"--po", "--translate=t.po", "x"},
       "options '--check', '--po' and '--translate' exclude each other"},
      {{"--po", "--encoding=CP850", "--suggest", "x"},
       "option '--suggest' cannot be used with '--po'"},
      {{"--translate=t.po", "--lang=de", "x"}, "option '--lang' cannot be used with '--translate'"},
      {{"--no-backup", "--po", "x"}, "option '--no-backup' cannot be used with '--po'"},
      {{"--translate=", "x"}, "option '--translate' needs a value"},
      {{"--check", "--suggest=0", "x"}, "option '--suggest' takes a count from 1 to 9, not '0'"},
      {{"--check", "--suggest=10", "x"}, "option '--suggest' takes a count from 1 to 9, not '10'"},
      {{"--check", "--suggest=", "x"}, "option '--suggest' takes a count from 1 to 9, not ''"},
      {{"--check", "--suggest=x", "x"}, "option '--suggest' takes a count from 1 to 9, not 'x'"},
  };
  for (const UsageCase& c : cases) {
    const CommandLine line = Parse(c.Arguments);
    const std::string given = ::testing::PrintToString(c.Arguments);
    EXPECT_EQ(line.UsageError, c.Error) << given;
    EXPECT_EQ(line.Asked, Question::kNone) << given;
  }
}

TEST(ParseCommandLine, TakesTheOptionsOfTheCheck) {
  CommandLine line = Parse({"--check", "x.bas"});
  EXPECT_TRUE(line.Check);
  EXPECT_FALSE(line.Checking.Lang);  // en_US and en_GB, those installed
  EXPECT_FALSE(line.Checking.Encoding);
  EXPECT_TRUE(line.Checking.Words.empty());
  EXPECT_FALSE(line.Checking.List);
  EXPECT_EQ(line.Checking.Suggest, 0u);
  line = Parse({"/c", "--lang", "de_DE", "--words=mine.txt", "--list", "x.bas", "--words",
                "ours.txt", "--suggest", "--encoding=CP850", "--check"});
  EXPECT_EQ(line.UsageError, "");
  EXPECT_TRUE(line.Check);
  EXPECT_EQ(line.Checking.Lang, "de_DE");
  EXPECT_EQ(line.Checking.Words, (std::vector<Text>{"mine.txt", "ours.txt"}));
  EXPECT_TRUE(line.Checking.List);
  EXPECT_EQ(line.Checking.Suggest, 3u);
  EXPECT_FALSE(line.Checking.SuggestCount);
  EXPECT_EQ(line.Checking.Encoding, "CP850");
  EXPECT_EQ(line.Operands, (std::vector<Text>{"/c", "x.bas"}));
}

TEST(ParseCommandLine, TakesACountOfSuggestions) {
  const CommandLine line = Parse({"--check", "--suggest=9", "x.bas"});
  EXPECT_EQ(line.UsageError, "");
  EXPECT_EQ(line.Checking.Suggest, 9u);
  EXPECT_TRUE(line.Checking.SuggestCount);
  EXPECT_EQ(Parse({"--check", "--suggest=1", "--suggest", "x.bas"}).Checking.Suggest,
            3u);  // the last holds
}

TEST(ParseCommandLine, TakesTheRunsForTranslators) {
  CommandLine line = Parse({"--po", "--encoding=CP850", "/c", "x.bas"});
  EXPECT_EQ(line.UsageError, "");
  EXPECT_TRUE(line.Po);
  EXPECT_EQ(line.Checking.Encoding, "CP850");
  line = Parse({"x.bas", "--no-backup", "--translate=de.po", "-o", "y.bas"});
  EXPECT_EQ(line.UsageError, "");
  EXPECT_TRUE(line.Checking.NoBackup);
  EXPECT_EQ(line.Translate, "de.po");
  EXPECT_EQ(line.Output, "y.bas");
}

TEST(ParseCommandLine, ChoosesTheMode) {
  const std::pair<std::vector<std::string>, Mode> cases[] = {
      {{"x"}, Mode::kExtract},
      {{"--check", "x"}, Mode::kCheck},
      {{"--fix", "--check", "x"}, Mode::kFix},
      {{"--check", "--fix-from=f", "--diff", "x"}, Mode::kFixFrom},
      {{"--po", "x"}, Mode::kTemplate},
      {{"--translate=t.po", "x"}, Mode::kTranslate},
      {{"--lsp"}, Mode::kLsp},
  };
  for (const auto& [arguments, mode] : cases) {
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.UsageError, "") << ::testing::PrintToString(arguments);
    EXPECT_EQ(line.Runs, mode) << ::testing::PrintToString(arguments);
  }
}

// The options of the fix, refused by the mode: the first given that it
// does not take, named with the option that excludes it.
TEST(ParseCommandLine, RefusesWhatTheFixDoesNotTake) {
  const UsageCase cases[] = {
      {{"--check", "--fix", "--fix-from=f", "x"},
       "options '--fix' and '--fix-from' cannot be used together"},
      {{"--fix", "--fix-from=f", "x"}, "option '--fix' needs '--check'"},
      {{"--check", "--diff", "x"}, "option '--diff' needs '--fix-from=FILE'"},
      {{"--check", "--fix", "--diff", "x"}, "option '--diff' needs '--fix-from=FILE'"},
      {{"--check", "--no-backup", "x"}, "option '--no-backup' needs '--fix' or '--fix-from=FILE'"},
      {{"--check", "--fix", "--list", "x"}, "option '--list' cannot be used with '--fix'"},
      {{"--check", "--fix-from=f", "-o", "y", "x"},
       "option '--output' cannot be used with '--check'"},
      {{"--check", "--list", "--format=sarif", "x"}, "option '--list' writes text only"},
      {{"--po", "--fix-from=f", "x"}, "option '--fix-from' cannot be used with '--po'"},
      {{"--translate=t.po", "--all-words", "x"},
       "option '--all-words' cannot be used with '--translate'"},
      {{"--lsp", "x"}, "option '--lsp' takes no source and no other mode"},
      {{"--lsp", "-o", "y"}, "option '--lsp' takes no source and no other mode"},
      {{"--lsp", "--check"}, "option '--lsp' takes no source and no other mode"},
      {{"--lsp", "--lang=de"}, "option '--lang' needs '--check'"},
  };
  for (const UsageCase& c : cases)
    EXPECT_EQ(Parse(c.Arguments).UsageError, c.Error) << ::testing::PrintToString(c.Arguments);
}

struct SourcesCase {
  std::vector<std::string> Arguments;
  std::vector<Text> Names;
  Text Error;
};

TEST(MisuseOfSources, AsksOfTheSourcesWhatTheModeNeeds) {
  const SourcesCase cases[] = {
      {{}, {}, ""},  // extraction asks for a name
      {{"-o", "-"}, {}, "-o - needs a source name (- for standard input)"},
      {{"-o", "-", "--files-from=l"}, {}, ""},
      {{}, {"-"}, "a source read from standard input needs -o"},
      {{"-o", "y"}, {"-"}, ""},
      {{"-o", "y", "--files-from=-"},
       {"-"},
       "standard input cannot be both a list of names and a source"},
      {{"-o", "y"}, {"a", "b"}, "option '--output' takes one source, not 2"},
      {{"--check"}, {}, "option '--check' needs a source name"},
      {{"--check", "--fix-from=f"}, {}, "option '--check' needs a source name"},
      {{"--check"}, {"-", "-"}, "standard input is one source, named once"},
      {{"--check", "--label=l"}, {"a"}, "option '--label' names the source '-' only"},
      {{"--check", "--label=l"}, {"-"}, ""},
      {{"--po"}, {"-"}, "option '--po' reads no source from standard input"},
      {{"--po", "-o", "t.pot"}, {"a", "b"}, ""},
      {{"--translate=t.po"}, {}, "option '--translate' needs a source name"},
      {{"--translate=t.po", "-o", "y"}, {"a", "b"}, "option '--output' takes one source, not 2"},
  };
  for (const SourcesCase& c : cases) {
    const CommandLine line = Parse(c.Arguments);
    ASSERT_EQ(line.UsageError, "") << ::testing::PrintToString(c.Arguments);
    EXPECT_EQ(MisuseOfSources(line, c.Names), c.Error) << ::testing::PrintToString(c.Arguments);
  }
}

// getopt_long keeps its state between calls; each parse starts afresh.
TEST(ParseCommandLine, StartsAfreshEachTime) {
  EXPECT_EQ(Parse({"-q", "-x"}).UsageError, "unknown option '-x'");
  const CommandLine line = Parse({"-q", "a"});
  EXPECT_EQ(line.UsageError, "");
  EXPECT_EQ(line.Operands, std::vector<Text>{"a"});
}

TEST(ParseCommandLine, NoArgumentsAtAll) {
  const CommandLine line = ParseCommandLine(0, nullptr);
  EXPECT_TRUE(line.Operands.empty());
  EXPECT_EQ(line.UsageError, "");
}

}  // namespace
}  // namespace quorvane
