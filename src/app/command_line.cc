#include "app/command_line.h"

#include "check/speller.h"

#include <getopt.h>

#include <algorithm>
#include <string>
#include <utility>

namespace quorvane {

namespace {

// An option without a letter takes an id above every byte value, so that
// getopt_long's answer tells it from the letters.
enum OptionId : int {
  kOperand = 1,  // getopt_long's answer for an operand, given "-" first
  kHelpOption = 'h',
  kOutputOption = 'o',
  kQuietOption = 'q',
  kVersionOption = 256,
  kFilesFromOption,
  kLongNamesOption,
  kSyntaxOption,
  kCheckOption,
  kPoOption,
  kLspOption,
  kTranslateOption,
  kLangOption,  // this and those below it belong to --check
  kWordsOption,
  kListOption,
  kSuggestOption,
  kEncodingOption,
  kAllWordsOption,
  kFormatOption,
  kLabelOption,
  kFixOption,
  kFixFromOption,
  kDiffOption,
  kNoBackupOption,
  kConfigOption,
  kNoConfigOption,
  kShowConfigOption,
};

struct OptionRule {
  const char* Name;  // the long form, after "--"
  int Argument;      // no_argument or required_argument
  int Id;            // the letter of the short form, or an id above 255
};

const OptionRule kOptions[] = {
    {"help", no_argument, kHelpOption},
    {"version", no_argument, kVersionOption},
    {"output", required_argument, kOutputOption},
    {"quiet", no_argument, kQuietOption},
    {"files-from", required_argument, kFilesFromOption},
    {"long-names", no_argument, kLongNamesOption},
    {"syntax", required_argument, kSyntaxOption},
    {"check", no_argument, kCheckOption},
    {"lang", required_argument, kLangOption},
    {"words", required_argument, kWordsOption},
    {"list", no_argument, kListOption},
    {"suggest", optional_argument, kSuggestOption},
    {"encoding", required_argument, kEncodingOption},
    {"all-words", optional_argument, kAllWordsOption},
    {"format", required_argument, kFormatOption},
    {"label", required_argument, kLabelOption},
    {"po", no_argument, kPoOption},
    {"lsp", no_argument, kLspOption},
    {"translate", required_argument, kTranslateOption},
    {"fix", no_argument, kFixOption},
    {"fix-from", required_argument, kFixFromOption},
    {"diff", no_argument, kDiffOption},
    {"no-backup", no_argument, kNoBackupOption},
    {"config", required_argument, kConfigOption},
    {"no-config", no_argument, kNoConfigOption},
    {"show-config", no_argument, kShowConfigOption},
};

bool HasLetter(const OptionRule& rule) { return rule.Id < 256; }

// "-" first makes getopt_long hand back the operands in order, so that
// nothing is reordered and POSIXLY_CORRECT changes nothing; ":" next tells
// a missing value from an unknown option.
std::string ShortOptions() {
  std::string letters = "-:";
  for (const OptionRule& rule : kOptions) {
    if (!HasLetter(rule)) continue;
    letters += static_cast<char>(rule.Id);
    if (rule.Argument == required_argument) letters += ':';
  }
  return letters;
}

std::vector<option> LongOptions() {
  std::vector<option> options;
  for (const OptionRule& rule : kOptions) {
    options.push_back({rule.Name, rule.Argument, nullptr, rule.Id});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

const OptionRule* RuleWithId(int id) {
  for (const OptionRule& rule : kOptions) {
    if (rule.Id == id) return &rule;
  }
  return nullptr;
}

Text Quoted(const Text& option) { return "'" + option + "'"; }

Text LongForm(const OptionRule& rule) { return Quoted(Text("--") + rule.Name); }

// What getopt_long's "?" means, from what it left in optopt: 0 for a long
// option it does not know, the id of a long option given a value it takes
// none of, else the letter of an unknown short option.
Text WordFailure(const Text& argument) {
  if (optopt == 0) return "unknown option " + Quoted(argument.substr(0, argument.find('=')));
  if (const OptionRule* rule = RuleWithId(optopt)) return "option " + LongForm(*rule) + " takes no value";
  return "unknown option " + Quoted(Text("-") + static_cast<char>(optopt));
}

void AddOperand(const char* argument, CommandLine& line) {
  if (*argument != '\0') line.Operands.push_back(argument);
}

// Where the settings the command line gives come from, for --show-config.
const Origin kCommandLine{"command line", 0};

// --all-words alone turns every filter off, --all-words=LIST those named.
void TakeAllWords(const char* list, CheckFilters& filters, CommandLine& line) {
  Setting<FilterChoice>& given = line.Checking.Given.AllWords;
  if (!given.given()) given = {FilterChoice{}, kCommandLine};
  if (list == nullptr) {
    filters = CheckFilters{false, false, false, false, false, false};
    given.Value->All = true;
    return;
  }
  for (std::string_view rest = list; !rest.empty();) {
    const std::size_t comma = rest.find(',');
    given.Value->Names.emplace_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  if (const auto unknown = TurnOffFilters(list, filters)) {
    line.UsageError = "option '--all-words' names no filter '" + Text(*unknown) +
                       "' (prose, code, names, keywords, compounds, language)";
  }
}

// --suggest alone asks for three suggestions, --suggest=N for 1 to 9.
void TakeSuggest(const char* count, CheckOptions& check, CommandLine& line) {
  check.Suggest = kMostSuggestions;
  check.SuggestCount = count != nullptr;
  if (count == nullptr) return;
  if (count[0] < '1' || count[0] > '9' || count[1] != '\0') {
    line.UsageError = "option '--suggest' takes a count from 1 to 9, not '" + Text(count) + "'";
    return;
  }
  check.Suggest = static_cast<std::size_t>(count[0] - '0');
}

// --syntax=basic or dos, for extraction and the check alike.
void TakeSyntax(std::string_view value, CommandLine& line) {
  if (value == "basic") {
    line.Reading = line.Checking.Reading = Syntax::kBasic;
    line.Checking.Given.Syntax = {SettingsSyntax::kBasic, kCommandLine};
  } else if (value == "dos") {
    line.Reading = line.Checking.Reading = Syntax::kDos;
    line.Checking.Given.Syntax = {SettingsSyntax::kDos, kCommandLine};
  } else {
    line.UsageError = "option '--syntax' takes basic or dos, not '" + Text(value) + "'";
  }
}

bool ReadFormat(const Text& name, ReportFormat& format) {
  const std::pair<const char*, ReportFormat> kFormats[] = {
      {"text", ReportFormat::kText}, {"json", ReportFormat::kJson}, {"sarif", ReportFormat::kSarif}};
  for (const auto& [known, value] : kFormats) {
    if (name == known) {
      format = value;
      return true;
    }
  }
  return false;
}

bool BelongsToCheck(const OptionRule& rule) { return rule.Id >= kLangOption; }

// The options of the check that a translators' run takes as well: --po
// reads the literals as the check does and keeps those it reads as prose
// unless all the words are asked for, --translate reads them so and writes
// the source as the fix does.
bool TakenByTranslators(const CommandLine& line, int id) {
  if (id == kEncodingOption || id == kConfigOption || id == kNoConfigOption) return true;
  if (id == kAllWordsOption) return line.Po;
  return line.Translate ? id == kNoBackupOption : false;
}

// The check options given, in order.
using CheckOptionsGiven = std::vector<const OptionRule*>;

// Why the runs asked for and the check options given do not go together,
// or nothing.
Text MisuseOfModes(const CommandLine& line, const CheckOptionsGiven& given) {
  const int modes = int{line.Check} + int{line.Po} + int{line.Translate.has_value()};
  if (modes > 1) return "options '--check', '--po' and '--translate' exclude each other";
  if (line.Check || given.empty()) return "";
  if (modes == 0) return "option " + LongForm(*given.front()) + " needs '--check'";
  for (const OptionRule* rule : given) {
    if (!TakenByTranslators(line, rule->Id)) {
      return "option " + LongForm(*rule) + " cannot be used with " + (line.Po ? "'--po'" : "'--translate'");
    }
  }
  return "";
}

void ApplyOption(const OptionRule& rule, const char* value, CommandLine& line,
                 CheckOptionsGiven& given) {
  if (rule.Argument == required_argument && *value == '\0') {
    line.UsageError = "option " + LongForm(rule) + " needs a value";
    return;
  }
  if (BelongsToCheck(rule)) given.push_back(&rule);
  CheckOptions& check = line.Checking;
  switch (rule.Id) {
    case kHelpOption:
      line.Asked = Question::kHelp;
      break;
    case kVersionOption:
      line.Asked = Question::kVersion;
      break;
    case kQuietOption:
      line.Quiet = true;
      break;
    case kSyntaxOption:
      TakeSyntax(value, line);
      break;
    case kLongNamesOption:
      line.LongNames = true;
      break;
    case kOutputOption:
      if (line.Output) {
        line.UsageError = "option " + LongForm(rule) + " given twice";
      } else {
        line.Output = value;
      }
      break;
    case kFilesFromOption:
      line.NameLists.push_back(value);
      break;
    case kCheckOption:
      line.Check = true;
      break;
    case kPoOption:
      line.Po = true;
      break;
    case kLspOption:
      line.Lsp = true;
      break;
    case kTranslateOption:
      line.Translate = value;
      break;
    case kLangOption:
      check.Lang = value;
      if (check.Lang->empty() || check.Lang->front() == ',' || check.Lang->back() == ',' ||
          check.Lang->find(",,") != Text::npos) {
        line.UsageError = "option '--lang' takes dictionaries separated by commas, not '" + *check.Lang + "'";
      }
      for (std::size_t start = 0; start <= check.Lang->size();) {
        const std::size_t comma = std::min(check.Lang->find(',', start), check.Lang->size());
        check.Given.Lang.push_back({check.Lang->substr(start, comma - start), kCommandLine});
        start = comma + 1;
      }
      break;
    case kWordsOption:
      check.Words.push_back(value);
      check.Given.Words.push_back({value, kCommandLine});
      break;
    case kListOption:
      check.List = true;
      break;
    case kSuggestOption:
      TakeSuggest(value, check, line);
      check.Given.Suggest = {static_cast<std::int64_t>(check.Suggest), kCommandLine};
      break;
    case kEncodingOption:
      check.Encoding = value;
      check.Given.Encoding = {value, kCommandLine};
      break;
    case kAllWordsOption:
      TakeAllWords(value, check.Filters, line);
      break;
    case kFormatOption:
      if (!ReadFormat(value, check.Format)) {
        line.UsageError = "unknown format " + Quoted(value) + " (text, json or sarif)";
      }
      break;
    case kLabelOption:
      check.Label = value;
      break;
    case kFixOption:
      check.Fix = true;
      break;
    case kFixFromOption:
      check.FixFrom = value;
      break;
    case kDiffOption:
      check.Diff = true;
      break;
    case kNoBackupOption:
      check.NoBackup = true;
      break;
    case kConfigOption:
      check.Config = {ConfigChoice::Kind::kNamed, value};
      break;
    case kNoConfigOption:
      check.Config = {ConfigChoice::Kind::kNone, ""};
      break;
    case kShowConfigOption:
      check.ShowConfig = true;
      line.Check = true;  // the settings are the check's
      break;
  }
}

// Takes one answer of getopt_long. Returns false when the parse is over.
bool TakeAnswer(int answer, const char* just_read, CommandLine& line, CheckOptionsGiven& given) {
  if (answer == kOperand && Text(optarg) == "/?") {
    line.Asked = Question::kHelp;
  } else if (answer == kOperand) {
    AddOperand(optarg, line);
  } else if (answer == ':') {
    line.UsageError = "option " + LongForm(*RuleWithId(optopt)) + " needs a value";
  } else if (answer == '?') {
    line.UsageError = WordFailure(just_read);
  } else {
    ApplyOption(*RuleWithId(answer), optarg, line, given);
  }
  return line.UsageError.empty() && line.Asked == Question::kNone;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  if (argc < 2) return line;  // a process may be started without even argv[0]
  // getopt_long's argv is not const; with "-" first it reorders nothing,
  // but it gets copies all the same.
  std::vector<std::string> copies(argv, argv + argc);
  std::vector<char*> arguments;
  for (std::string& copy : copies) arguments.push_back(copy.data());
  arguments.push_back(nullptr);
  const std::string letters = ShortOptions();
  const std::vector<option> long_options = LongOptions();

  CheckOptionsGiven given;
  optind = 0;  // 0, not 1: glibc then starts afresh, as a second parse needs
  opterr = 0;  // the driver words the failures
  for (;;) {
    const int answer = getopt_long(argc, arguments.data(), letters.c_str(), long_options.data(), nullptr);
    if (answer == -1) break;
    // The argument just read, to quote a long option that is not known:
    // getopt_long has moved past it by then.
    const char* just_read = arguments[optind - 1];
    if (!TakeAnswer(answer, just_read, line, given)) return line;
  }
  // What follows "--" is operands alone.
  for (int i = optind; i < argc; ++i) AddOperand(arguments[i], line);
  line.UsageError = MisuseOfModes(line, given);
  return line;
}

}  // namespace quorvane
