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
  std::vector<std::string> arguments;
  std::vector<Text> operands;
  bool quiet;
  std::optional<Text> output;
  std::vector<Text> name_lists;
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
    const CommandLine line = Parse(c.arguments);
    const std::string given = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.usage_error, "") << given;
    EXPECT_EQ(line.question, Question::kNone) << given;
    EXPECT_EQ(line.operands, c.operands) << given;
    EXPECT_EQ(line.quiet, c.quiet) << given;
    EXPECT_EQ(line.output, c.output) << given;
    EXPECT_EQ(line.name_lists, c.name_lists) << given;
  }
}

struct QuestionCase {
  std::vector<std::string> arguments;
  Question question;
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
    const CommandLine line = Parse(c.arguments);
    const std::string given = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.question, c.question) << given;
    EXPECT_EQ(line.usage_error, "") << given;
  }
}

struct UsageCase {
  std::vector<std::string> arguments;
  Text error;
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
      {{"--po", "--translate=t.po", "x"}, "options '--check', '--po' and '--translate' exclude each other"},
      {{"--po", "--encoding=CP850", "--suggest", "x"}, "option '--suggest' cannot be used with '--po'"},
      {{"--translate=t.po", "--lang=de", "x"}, "option '--lang' cannot be used with '--translate'"},
      {{"--no-backup", "--po", "x"}, "option '--no-backup' cannot be used with '--po'"},
      {{"--translate=", "x"}, "option '--translate' needs a value"},
  };
  for (const UsageCase& c : cases) {
    const CommandLine line = Parse(c.arguments);
    const std::string given = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.usage_error, c.error) << given;
    EXPECT_EQ(line.question, Question::kNone) << given;
  }
}

TEST(ParseCommandLine, TakesTheOptionsOfTheCheck) {
  CommandLine line = Parse({"--check", "x.bas"});
  EXPECT_TRUE(line.check);
  EXPECT_EQ(line.check_options.lang, "en_US");
  EXPECT_FALSE(line.check_options.encoding);
  EXPECT_TRUE(line.check_options.words.empty());
  EXPECT_FALSE(line.check_options.list || line.check_options.suggest);
  line = Parse({"/c", "--lang", "de_DE", "--words=mine.txt", "--list", "x.bas", "--words", "ours.txt", "--suggest",
                "--encoding=CP850", "--check"});
  EXPECT_EQ(line.usage_error, "");
  EXPECT_TRUE(line.check);
  EXPECT_EQ(line.check_options.lang, "de_DE");
  EXPECT_EQ(line.check_options.words, (std::vector<Text>{"mine.txt", "ours.txt"}));
  EXPECT_TRUE(line.check_options.list);
  EXPECT_TRUE(line.check_options.suggest);
  EXPECT_EQ(line.check_options.encoding, "CP850");
  EXPECT_EQ(line.operands, (std::vector<Text>{"/c", "x.bas"}));
}

TEST(ParseCommandLine, TakesTheRunsForTranslators) {
  CommandLine line = Parse({"--po", "--encoding=CP850", "/c", "x.bas"});
  EXPECT_EQ(line.usage_error, "");
  EXPECT_TRUE(line.po);
  EXPECT_EQ(line.check_options.encoding, "CP850");
  line = Parse({"x.bas", "--no-backup", "--translate=de.po", "-o", "y.bas"});
  EXPECT_EQ(line.usage_error, "");
  EXPECT_TRUE(line.check_options.no_backup);
  EXPECT_EQ(line.translate, "de.po");
  EXPECT_EQ(line.output, "y.bas");
}

// getopt_long keeps its state between calls; each parse starts afresh.
TEST(ParseCommandLine, StartsAfreshEachTime) {
  EXPECT_EQ(Parse({"-q", "-x"}).usage_error, "unknown option '-x'");
  const CommandLine line = Parse({"-q", "a"});
  EXPECT_EQ(line.usage_error, "");
  EXPECT_EQ(line.operands, std::vector<Text>{"a"});
}

TEST(ParseCommandLine, NoArgumentsAtAll) {
  const CommandLine line = ParseCommandLine(0, nullptr);
  EXPECT_TRUE(line.operands.empty());
  EXPECT_EQ(line.usage_error, "");
}

}  // namespace
}  // namespace quorvane
