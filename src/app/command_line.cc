#include "app/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "check/speller.h"
#include "host/paths.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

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
  kLangOption,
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
  kExcludeOption,
  kExtensionsOption,
  kHiddenOption,
  kNoIgnoreOption,
};

// What a mode makes of an option: it takes it, or refuses it and says why.
enum Use : char {
  Y,  // taken
  C,  // "needs '--check'": an option of the check, given without it
  F,  // "needs '--fix' or '--fix-from=FILE'"
  D,  // "needs '--fix-from=FILE'": an option of the fix by a list
  N,  // "cannot be used with" the option that chose the mode
};

inline constexpr std::size_t kModes = 7;  // the values of Mode, in order

struct OptionRule {
  const char* Name;  // the long form, after "--"
  int Argument;      // no_argument or required_argument
  int Id;            // the letter of the short form, or an id above 255
  Use Uses[kModes];  // by mode: extract, check, fix, fix-from, po, translate, lsp
};

// The one table of the options and of which modes take them. --po reads
// the literals as the check does and keeps those it reads as prose unless
// all the words are asked for; --translate reads them so and writes the
// source as the fix does.
const OptionRule kOptions[] = {
    {"help", no_argument, kHelpOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"version", no_argument, kVersionOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"output", required_argument, kOutputOption, {Y, N, N, N, Y, Y, N}},
    {"quiet", no_argument, kQuietOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"files-from", required_argument, kFilesFromOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"long-names", no_argument, kLongNamesOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"syntax", required_argument, kSyntaxOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"check", no_argument, kCheckOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"lang", required_argument, kLangOption, {C, Y, Y, Y, N, N, C}},
    {"words", required_argument, kWordsOption, {C, Y, Y, Y, N, N, C}},
    {"list", no_argument, kListOption, {C, Y, N, N, N, N, C}},
    {"suggest", optional_argument, kSuggestOption, {C, Y, Y, Y, N, N, C}},
    {"encoding", required_argument, kEncodingOption, {C, Y, Y, Y, Y, Y, C}},
    {"all-words", optional_argument, kAllWordsOption, {C, Y, Y, Y, Y, N, C}},
    {"format", required_argument, kFormatOption, {C, Y, Y, Y, N, N, C}},
    {"label", required_argument, kLabelOption, {C, Y, Y, Y, N, N, C}},
    {"po", no_argument, kPoOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"lsp", no_argument, kLspOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"translate", required_argument, kTranslateOption, {Y, Y, Y, Y, Y, Y, Y}},
    {"fix", no_argument, kFixOption, {C, Y, Y, Y, N, N, C}},
    {"fix-from", required_argument, kFixFromOption, {C, Y, Y, Y, N, N, C}},
    {"diff", no_argument, kDiffOption, {C, D, D, Y, N, N, C}},
    {"no-backup", no_argument, kNoBackupOption, {C, F, Y, Y, N, Y, C}},
    {"config", required_argument, kConfigOption, {C, Y, Y, Y, Y, Y, C}},
    {"no-config", no_argument, kNoConfigOption, {C, Y, Y, Y, Y, Y, C}},
    {"show-config", no_argument, kShowConfigOption, {Y, Y, Y, Y, Y, Y, Y}},  // a check's
    // The walk of a folder, which extraction and translation do not take.
    {"exclude", required_argument, kExcludeOption, {C, Y, Y, Y, Y, N, C}},
    {"extensions", required_argument, kExtensionsOption, {C, Y, Y, Y, Y, N, C}},
    {"hidden", no_argument, kHiddenOption, {C, Y, Y, Y, Y, N, C}},
    {"no-ignore", no_argument, kNoIgnoreOption, {C, Y, Y, Y, Y, N, C}},
};

// How a mode takes its sources, by mode.
enum class Input { kWithOutput, kOnce, kNever };  // "-" as a source

struct ModeRule {
  const char* Chooser;  // the option that chooses the mode, as messages quote it
  const char* Alone;    // the refusal of a mode that takes no other: every option it refuses
  Mode Within;          // the mode it refines: the fix takes the check's sources
  Input StandardInput;  // with -o only, once, or never
  bool NeedsName;       // else extraction asks for one
  bool OneWithOutput;   // -o FILE is the result of one source
};

const ModeRule kModeRules[kModes] = {
    {"", nullptr, Mode::kExtract, Input::kWithOutput, false, true},
    {"'--check'", nullptr, Mode::kCheck, Input::kOnce, true, false},
    {"'--fix'", nullptr, Mode::kCheck, Input::kOnce, true, false},
    {"'--fix-from'", nullptr, Mode::kCheck, Input::kOnce, true, false},
    {"'--po'", nullptr, Mode::kTemplate, Input::kNever, true, false},
    {"'--translate'", nullptr, Mode::kTranslate, Input::kNever, true, true},
    // The editor gives the documents and the settings.
    {"'--lsp'", "option '--lsp' takes no source and no other mode", Mode::kLsp, Input::kNever,
     false, false},
};

const ModeRule& RuleOf(Mode mode) { return kModeRules[static_cast<std::size_t>(mode)]; }

Use UseOf(const OptionRule& rule, Mode mode) { return rule.Uses[static_cast<std::size_t>(mode)]; }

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

Text Quoted(const Text& option) { return QuotedText(option); }

Text LongForm(const OptionRule& rule) { return Quoted(Text("--") + rule.Name); }

// What getopt_long's "?" means, from what it left in optopt: 0 for a long
// option it does not know, the id of a long option given a value it takes
// none of, else the letter of an unknown short option.
Text WordFailure(const Text& argument) {
  if (optopt == 0) return "unknown option " + Quoted(argument.substr(0, argument.find('=')));
  if (const OptionRule* rule = RuleWithId(optopt))
    return "option " + LongForm(*rule) + " takes no value";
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
    filters = kNoFilters;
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
                      "' (prose, code, names, keywords, compounds, language, roles, "
                      "capitalised, repeated, letters, prefixes)";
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
  const std::pair<const char*, ReportFormat> kFormats[] = {{"text", ReportFormat::kText},
                                                           {"json", ReportFormat::kJson},
                                                           {"sarif", ReportFormat::kSarif}};
  for (const auto& [known, value] : kFormats) {
    if (name == known) {
      format = value;
      return true;
    }
  }
  return false;
}

// The options given, in order.
using OptionsGiven = std::vector<const OptionRule*>;

// Sets the mode from the options that choose it. Returns why they do not
// go together, or nothing.
Text ChooseMode(CommandLine& line) {
  const int modes = int{line.Check} + int{line.Po} + int{line.Translate.has_value()};
  if (modes > 1) return "options '--check', '--po' and '--translate' exclude each other";
  if (line.Lsp && modes > 0) return RuleOf(Mode::kLsp).Alone;
  const CheckOptions& check = line.Checking;
  if (line.Check && check.Fix && check.FixFrom)
    return "options '--fix' and '--fix-from' cannot be used together";
  if (line.Check) {
    line.Runs = check.Fix ? Mode::kFix : check.FixFrom ? Mode::kFixFrom : Mode::kCheck;
  } else if (line.Po) {
    line.Runs = Mode::kTemplate;
  } else if (line.Translate) {
    line.Runs = Mode::kTranslate;
  } else if (line.Lsp) {
    line.Runs = Mode::kLsp;
  }
  return "";
}

// Why the option does not go with the mode, or nothing. A refusal names
// the first option of the line that excludes it: --output is refused by
// --check, whichever fix refines it.
Text MisuseOf(const OptionRule& rule, Mode mode) {
  const Text option = "option " + LongForm(rule);
  switch (UseOf(rule, mode)) {
    case Y:
      return "";
    case C:
      return option + " needs '--check'";
    case F:
      return option + " needs '--fix' or '--fix-from=FILE'";
    case D:
      return option + " needs '--fix-from=FILE'";
    case N:
      break;
  }
  if (RuleOf(mode).Alone != nullptr) return RuleOf(mode).Alone;
  const Mode within = RuleOf(mode).Within;
  return option + " cannot be used with " +
         RuleOf(UseOf(rule, within) == N ? within : mode).Chooser;
}

// Why the options given do not go together, or nothing: the first one the
// mode does not take, then the values that exclude each other.
Text MisuseOfOptions(CommandLine& line, const OptionsGiven& given) {
  if (const Text misuse = ChooseMode(line); !misuse.empty()) return misuse;
  for (const OptionRule* rule : given) {
    if (const Text misuse = MisuseOf(*rule, line.Runs); !misuse.empty()) return misuse;
  }
  if (line.Runs == Mode::kLsp && !line.Operands.empty()) return RuleOf(Mode::kLsp).Alone;
  if (line.Checking.List && line.Checking.Format != ReportFormat::kText)
    return "option '--list' writes text only";
  return "";
}

void ApplyOption(const OptionRule& rule, const char* value, CommandLine& line,
                 OptionsGiven& given) {
  if (rule.Argument == required_argument && *value == '\0') {
    line.UsageError = "option " + LongForm(rule) + " needs a value";
    return;
  }
  given.push_back(&rule);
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
        line.UsageError =
            "option '--lang' takes dictionaries separated by commas, not '" + *check.Lang + "'";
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
    case kExcludeOption:
      // Relative to the current folder, made absolute by the walk's driver.
      check.Given.Exclude.push_back({{"", value}, kCommandLine});
      break;
    case kExtensionsOption:
      check.Given.Extensions.clear();
      for (std::string_view rest = value; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        std::string_view extension = rest.substr(0, comma);
        if (extension.starts_with('.')) extension.remove_prefix(1);
        if (!extension.empty()) check.Given.Extensions.push_back({Text(extension), kCommandLine});
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      if (check.Given.Extensions.empty())
        line.UsageError = "option '--extensions' names no extension";
      break;
    case kHiddenOption:
      check.Hidden = true;
      break;
    case kNoIgnoreOption:
      check.NoIgnore = true;
      break;
  }
}

// Takes one answer of getopt_long. Returns false when the parse is over.
bool TakeAnswer(int answer, const char* just_read, CommandLine& line, OptionsGiven& given) {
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

  OptionsGiven given;
  optind = 0;  // 0, not 1: glibc then starts afresh, as a second parse needs
  opterr = 0;  // the driver words the failures
  for (;;) {
    const int answer =
        getopt_long(argc, arguments.data(), letters.c_str(), long_options.data(), nullptr);
    if (answer == -1) break;
    // The argument just read, to quote a long option that is not known:
    // getopt_long has moved past it by then.
    const char* just_read = arguments[optind - 1];
    if (!TakeAnswer(answer, just_read, line, given)) return line;
  }
  // What follows "--" is operands alone.
  for (int i = optind; i < argc; ++i) AddOperand(arguments[i], line);
  line.UsageError = MisuseOfOptions(line, given);
  return line;
}

Text MisuseOfSources(const CommandLine& line, const std::vector<Text>& names) {
  const ModeRule& rule = RuleOf(RuleOf(line.Runs).Within);
  const auto inputs = std::count(names.begin(), names.end(), kStandardStream);
  const auto& lists = line.NameLists;
  if (inputs > 0 && rule.StandardInput == Input::kNever) {
    return Text("option ") + rule.Chooser + " reads no source from standard input";
  }
  if (inputs > 1 && rule.StandardInput == Input::kOnce)
    return "standard input is one source, named once";
  if (inputs > 0 && std::find(lists.begin(), lists.end(), kStandardStream) != lists.end()) {
    return "standard input cannot be both a list of names and a source";
  }
  if (inputs > 0 && rule.StandardInput == Input::kWithOutput && !line.Output) {
    return "a source read from standard input needs -o";
  }
  if (line.Checking.Label && inputs == 0) return "option '--label' names the source '-' only";
  if (names.empty() && rule.NeedsName)
    return Text("option ") + rule.Chooser + " needs a source name";
  // Extraction then asks for a name, and the prompt would go where the
  // records go.
  if (names.empty() && lists.empty() && line.Output &&
      (*line.Output == kStandardStream || DescriptorNamedBy(*line.Output) == STDOUT_FILENO)) {
    return "-o - needs a source name (- for standard input)";
  }
  if (line.Output && names.size() > 1 && rule.OneWithOutput) {
    return "option '--output' takes one source, not " +
           NumberText(static_cast<std::int64_t>(names.size()));
  }
  return "";
}

}  // namespace quorvane
