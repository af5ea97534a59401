#include "check/check_run.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "basic/binary_source.h"
#include "basic/markers.h"
#include "basic/source_failure.h"
#include "check/check_source.h"
#include "check/code_page_choice.h"
#include "check/dictionary.h"
#include "check/read_ahead.h"
#include "check/source_report.h"
#include "check/source_survey.h"
#include "check/word_list.h"
#include "host/console.h"
#include "host/environment.h"
#include "host/exit_status.h"
#include "host/files.h"
#include "host/small_files.h"
#include "host/spill_file.h"
#include "host/status_line.h"
#include "names/name_resolution.h"
#include "names/name_shape.h"
#include "names/named_source.h"
#include "names/stream_guard.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

constexpr char kStandardInput[] = "-";  // the name of the source read from standard input

// The dictionaries the check uses when neither --lang nor a settings file
// names one: English of both spellings, as users of code spell checkers
// expect, those of them that are installed.
const char* const kDefaultDictionaries[] = {"en_US", "en_GB"};

// The dictionaries the settings name, each once, in their order; the
// default ones when they name none.
std::vector<Text> DictionaryNames(const Settings& settings) {
  if (settings.Lang.empty())
    return {std::begin(kDefaultDictionaries), std::end(kDefaultDictionaries)};
  std::vector<Text> names;
  for (const Listed<Text>& lang : settings.Lang) {
    if (std::find(names.begin(), names.end(), lang.Value) == names.end())
      names.push_back(lang.Value);
  }
  return names;
}

// Opens the dictionaries names, all of them, or when they are the default
// ones (named is false) those that are installed, saying which is missing.
// Null, having said why, when they cannot be had.
std::unique_ptr<Speller> OpenDictionaries(const std::vector<Text>& names, bool named,
                                          LanguageTally& tally) {
  const std::vector<Text> folders = DictionaryFolders(EnvironmentValue("DICPATH"));
  std::vector<DictionaryFiles> found;
  std::vector<Text> missing;
  std::vector<Text> looked;
  if (names.size() > kMostDictionaries) {
    ReportError("cannot use more than " + NumberText(static_cast<std::int64_t>(kMostDictionaries)) +
                " dictionaries at once");
    return nullptr;
  }
  for (const Text& name : names) {
    DictionaryFiles files;
    if (!FindDictionary(name, folders, files, looked)) {
      if (named) {
        ReportError("no dictionary for " + QuotedName(name) + " (looked in " + QuotedNames(looked) +
                    ")");
        return nullptr;
      }
      missing.push_back(name);
      continue;
    }
    if (!UsableDictionary(files)) return nullptr;
    found.push_back(files);
    tally.AddDictionary(name);
  }
  if (found.empty()) {
    ReportError("no dictionary for " + QuotedNames(missing) + " (looked in " + QuotedNames(looked) +
                ")");
    return nullptr;
  }
  for (const Text& name : missing) {
    ReportWarning("no dictionary for " + QuotedName(name) + " (looked in " + QuotedNames(looked) +
                  "): checking without it");
  }
  auto speller = std::make_unique<Speller>(found.front());
  for (std::size_t i = 1; i < found.size(); ++i) speller->Add(found[i]);
  return speller;
}

// Makes the dictionaries the settings name those the check asks, opening
// them when no source has needed them yet; the answers kept of the others
// go. Each set of dictionaries keeps its own tally of languages.
bool UseDictionaries(const Settings& settings, WordJudge& judge) {
  OpenedSettings& configured = judge.Opened;
  const std::vector<Text> names = DictionaryNames(settings);
  Text key;
  for (const Text& name : names) key += (key.empty() ? "" : ",") + name;
  if (judge.Dictionary && configured.Lang == key) return true;
  std::unique_ptr<Speller> next;
  LanguageTally tally;
  if (auto kept = configured.Dictionaries.find(key); kept != configured.Dictionaries.end()) {
    next = std::move(kept->second.first);
    tally = std::move(kept->second.second);
    configured.Dictionaries.erase(kept);
  } else {
    next = OpenDictionaries(names, !settings.Lang.empty(), tally);
    if (!next) return false;
  }
  if (judge.Dictionary) {
    configured.Dictionaries.emplace(
        configured.Lang, std::make_pair(std::move(judge.Dictionary), std::move(judge.Languages)));
  }
  judge.Dictionary = std::move(next);
  judge.Languages = std::move(tally);
  configured.Lang = key;
  judge.Answers.Clear();
  return true;
}

// The code page encoding forces, or those a source's is chosen from.
bool SetCodePages(const std::optional<Text>& encoding, WordJudge& judge) {
  if (encoding) {
    judge.Choice.reset();
    judge.Splitter.PageName = *encoding;
    return MakeNamedCodePage(*encoding, judge.Splitter.Page);
  }
  if (judge.Choice) return true;
  judge.Pages.resize(kChosenCodePages.size());
  for (std::size_t i = 0; i < kChosenCodePages.size(); ++i) {
    if (!MakeNamedCodePage(kChosenCodePages[i], judge.Pages[i])) return false;
  }
  judge.Choice.emplace(judge.Pages, judge.Splitter.Letters);
  return true;
}

// Reads the source before its check: for its code page, when none is
// forced, and, when it mentions a directive, for the words of its ignore
// directives, which hold above them too. input becomes a copy's when the
// source cannot seek. Returns 0, or the system's error code.
int ReadAhead(SourceInput& input, SpillFile& spill, const CheckRules& rules, WordJudge& judge,
              SourceCheck& source, SurveyFailure& failure) {
  std::optional<CodePageChoice>& choice = judge.Choice;
  if (choice) choice->Reset();
  DirectiveMention mention;
  // Only the SARIF log counts characters.
  std::optional<Utf8Check> utf8;
  if (rules.Format == ReportFormat::kSarif) utf8.emplace();
  if (const int error = SurveySource(input, spill, choice ? &*choice : nullptr,
                                     utf8 ? &*utf8 : nullptr, mention, failure)) {
    return error;
  }
  source.InUtf8 = utf8 && utf8->Valid() && utf8->BeyondAscii();
  if (choice) {
    const std::size_t best = choice->Best();
    judge.Splitter.Page = judge.Pages[best];
    judge.Splitter.PageName = kChosenCodePages[best];
  }
  // The names the source's code uses are read ahead too, and the language
  // of its comments.
  if (!mention.found() && !rules.Filters.Names && !rules.Filters.Roles && !rules.Filters.Language)
    return 0;
  SourceReading scan(input, rules.Reading, true);  // the directives stand in comments
  ReadIgnoredWords(scan, rules, judge, source);
  if (scan.Source.Error != 0) return scan.Source.Error;
  return input.Rewind();
}

// The words of the word list at path. Returns false, having said why,
// when it cannot be read or used.
bool ReadWordList(const Text& path, std::vector<Text>& words) {
  Text bytes;
  if (!ReadListFile(path, Dash::kFileName, bytes)) return false;
  if (!ParseWordList(bytes, words)) {
    ReportError("cannot use " + QuotedName(path) + ": it is not UTF-8 text");
    return false;
  }
  return true;
}

// Makes filters those of the check, with the words they accept.
void UseFilters(const CheckFilters& filters, const RunSettings& run, CheckRules& rules,
                WordJudge& judge) {
  if (rules.Applied.Any && rules.Filters == filters) return;
  rules.Filters = filters;
  judge.Accepted.clear();
  for (const Text& word : run.ListedWords) judge.Accepted.Add(word, judge.Splitter.Letters);
  PrepareFilters(rules, judge);
}

// The accepted words of a settings file's word file at path, or of its
// accept list (key "accept:" and the words), read once a run.
const AcceptedWords* SettingsWords(const Text& key, const std::vector<Text>* listed,
                                   WordJudge& judge) {
  auto& kept = judge.Opened.Words;
  if (const auto known = kept.find(key); known != kept.end()) return known->second.get();
  std::vector<Text> words;
  if (listed != nullptr) {
    words = *listed;
  } else if (!ReadWordList(key, words)) {
    return nullptr;
  }
  auto accepted = std::make_unique<AcceptedWords>();
  for (const Text& word : words) accepted->Add(word, judge.Splitter.Letters);
  return kept.emplace(key, std::move(accepted)).first->second.get();
}

// Adds the word files and the accepted words of the settings to the
// source's words. Returns false, having said why, when a file cannot be used.
bool AddSettingsWords(const Settings& settings, WordJudge& judge, SourceCheck& source) {
  for (const Listed<Text>& file : settings.Words) {
    const AcceptedWords* words = SettingsWords(file.Value, nullptr, judge);
    if (words == nullptr) return false;
    source.SourceWords.push_back(words);
  }
  if (settings.Accept.empty()) return true;
  Text key = "accept:";
  std::vector<Text> listed;
  for (const Listed<Text>& word : settings.Accept) {
    key += word.Value + '\n';
    listed.push_back(word.Value);
  }
  source.SourceWords.push_back(SettingsWords(key, &listed, judge));
  return true;
}

void UsePatterns(const Settings& settings, OpenedSettings& configured, AppliedSettings& applied) {
  applied.IgnorePatterns = nullptr;
  if (settings.IgnorePatterns.empty()) return;
  Text key;
  for (const Listed<Text>& pattern : settings.IgnorePatterns) key += pattern.Value + '\n';
  auto known = configured.Patterns.find(key);
  if (known == configured.Patterns.end()) {
    std::vector<std::regex> patterns;
    for (const Listed<Text>& pattern : settings.IgnorePatterns) {
      patterns.emplace_back(pattern.Value, std::regex::ECMAScript | std::regex::optimize);
    }
    known = configured.Patterns.emplace(key, std::move(patterns)).first;
  }
  applied.IgnorePatterns = &known->second;
}

// The search for the settings files, made on the run's first source.
ConfigSearch& SearchOf(RunSettings& configured) {
  if (!configured.Search) configured.Search = MakeConfigSearch(configured.Choice);
  return *configured.Search;
}

// Sets what the settings in force for the source at source.SourcePath
// change: the dictionary, the code page, the reading, the filters, the
// suggestions, the word files, accepted words and ignore-patterns. Returns
// false, having said why, when the source cannot be checked under them.
bool ApplySettings(RunSettings& run, CheckRules& rules, WordJudge& judge, SourceCheck& source) {
  const SourceSettings& found = SearchOf(run).ForSource(source.SourcePath);
  if (found.Broken != nullptr) return false;
  Settings settings = found.Values;
  settings.Override(run.Given);
  if (!UseDictionaries(settings, judge)) return false;
  if (!rules.Applied.Any || settings.Encoding.Value != rules.Applied.Encoding) {
    if (!SetCodePages(settings.Encoding.Value, judge)) return false;
    rules.Applied.Encoding = settings.Encoding.Value;
  }
  UseFilters(FiltersOf(settings), run, rules, judge);
  rules.Applied.Any = true;
  rules.Reading = settings.Syntax.Value == SettingsSyntax::kDos ? Syntax::kDos : Syntax::kBasic;
  rules.Applied.Comments = settings.Comments.Value.value_or(false);
  rules.Suggest = static_cast<std::size_t>(settings.Suggest.Value.value_or(0));
  if (rules.Suggest > 0 || rules.SuggestLater) judge.Dictionary->PrepareSuggestions();
  UsePatterns(settings, judge.Opened, rules.Applied);
  return AddSettingsWords(found.Values, judge, source);
}

enum class Outcome { kChecked, kUnreadable, kOutputFailed, kReaderGone };

// Checks the source called name, then hands its findings on.
Outcome CheckNamed(const Text& name, const CheckOptions& options, Position comment_switch,
                   FolderIndex& folders, ProgressLine& progress, RunSettings& run,
                   CheckRules& rules, WordJudge& judge, SourceCheck& checked, FindingSink& sink) {
  const Text source_name = SourceNameOf(name);
  SourceFile source;
  if (!OpenNamedSource(source_name, folders, checked.SourcePath, source))
    return Outcome::kUnreadable;
  checked.SourceLabel =
      options.Label && name == kStandardInput ? *options.Label : checked.SourcePath;
  if (const Text binary = WhyBinary(SourceStart(source.Handle)); !binary.empty()) {
    ReportError("cannot check " + QuotedName(checked.SourceLabel) + ": " + binary);
    CloseSource(source);
    return Outcome::kUnreadable;
  }
  SourceInput input(source.Handle);
  SpillFile spill;  // a copy of a source that cannot seek, read more than once
  if (!PrepareSource(source_name, input, spill, run, rules, judge, checked)) {
    CloseSource(source);
    return Outcome::kUnreadable;
  }
  SourceReading scan = CheckReading(comment_switch, input, rules);
  for (bool more = true; more;) {
    more = CheckLines(scan, rules, judge, checked, sink);
    progress.Clear();  // so that no finding stands after it
    if (const Written written = WriteFindings(sink); written != Written::kAll) {
      CloseSource(source);
      return written == Written::kReaderGone ? Outcome::kReaderGone : Outcome::kOutputFailed;
    }
  }
  CloseSource(source);
  if (scan.Source.Error != 0) {
    ReportError(DescribeSourceFailure(scan.Source, source_name));
    return Outcome::kUnreadable;
  }
  WarnOfMixedLineEnds(scan.Source, checked.SourceLabel);
  WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, checked.SourceLabel);
  return Outcome::kChecked;
}

Text Counted(std::size_t count, const char* one, const char* many) {
  return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

Text ProgressText(std::size_t index, std::size_t count, const Text& name) {
  return "Checking " + NumberText(static_cast<std::int64_t>(index + 1)) + " of " +
         NumberText(static_cast<std::int64_t>(count)) + ": " + QuotedName(name);
}

// The closing line of a run that left texts out as another language.
void NoteForeignTexts(const FindingSink& sink) {
  if (sink.ForeignTexts == 0) return;
  ReportError(Counted(sink.ForeignTexts, "text", "texts") + " in " +
              Counted(sink.ForeignSources, "source", "sources") +
              " left out as another language (--all-words checks them)");
}

// "N misspelled words in M of K sources", on standard error; in a run of
// more than one language, or one that left a source out as another, "; 3
// in en_US+en_GB, 1 in de_DE, 1 in another language" after it.
void WriteSummary(const WordJudge& judge, const FindingSink& sink, std::size_t with_findings,
                  std::size_t sources) {
  Text languages;
  if (judge.Languages.Summarises()) languages = "; " + judge.Languages.Summary();
  StatusWriteLine(Counted(sink.Misspelled, "misspelled word", "misspelled words") + " in " +
                  NumberText(static_cast<std::int64_t>(with_findings)) + " of " +
                  Counted(sources, "source", "sources") + languages);
}

}  // namespace

CheckFilters FiltersOf(const Settings& settings) {
  CheckFilters filters;
  if (!settings.AllWords.given()) return filters;
  const FilterChoice& choice = *settings.AllWords.Value;
  if (choice.All) return kNoFilters;
  for (const Text& name : choice.Names)
    TurnOffFilters(name, filters);  // the names were checked when read
  return filters;
}

Written WriteFindings(FindingSink& sink, Stream stream) {
  const Written written = WriteResult(sink.Output, "findings", stream);
  sink.Output.clear();
  return written;
}

void ReportConfigProblem(const ConfigProblem& problem, bool broken) {
  if (broken) {
    ReportError(DescribeProblem(problem) + " (the sources it holds for are not checked)");
  } else {
    ReportWarning(DescribeProblem(problem));
  }
}

std::shared_ptr<ConfigSearch> MakeConfigSearch(const ConfigChoice& choice) {
  return std::make_shared<ConfigSearch>(choice, ReportConfigProblem);
}

bool PrepareCheck(const CheckOptions& options, RunSettings& run, CheckRules& rules,
                  WordJudge& judge) {
  rules.List = options.List;
  if (options.SuggestCount) rules.Offered = options.Suggest;
  rules.Format = options.Format;
  run.Choice = options.Config;
  run.Search = options.Search;
  run.Given = options.Given;
  // A language or a code page the command line names is one every source
  // needs: a run that cannot have it stops before the first.
  if (options.Encoding && !SetCodePages(options.Encoding, judge)) return false;
  if (!options.Given.Lang.empty() && !UseDictionaries(options.Given, judge)) return false;
  for (const Text& list : options.Words) {
    std::vector<Text> words;
    if (!ReadWordList(list, words)) return false;
    run.ListedWords.insert(run.ListedWords.end(), words.begin(), words.end());
  }
  return true;
}

bool PrepareSource(const Text& source_name, SourceInput& input, SpillFile& spill, RunSettings& run,
                   CheckRules& rules, WordJudge& judge, SourceCheck& source) {
  source.Directives.clear();
  // The check of its lines starts before the first.
  source.Line.Clear();
  source.NextItem = 0;
  source.InItem = 0;
  if (!judge.Project.ForSource(source.SourcePath, judge.Splitter.Letters, source.SourceWords))
    return false;
  if (!ApplySettings(run, rules, judge, source)) return false;
  SurveyFailure failure;
  if (const int error = ReadAhead(input, spill, rules, judge, source, failure)) {
    // Worded as the reader words the failures of its own copy.
    SourceStream stream;
    stream.Error = error;
    if (failure.Spill) {
      stream.WhyNotKept = KeepFailure::kSpillFileFailed;
      stream.SpillTried = failure.Tried;
    }
    ReportError(DescribeSourceFailure(stream, source_name));
    return false;
  }
  return true;
}

SourceReading CheckReading(Position comment_switch, SourceInput input, CheckRules& rules) {
  rules.Comments = comment_switch != 0 || rules.Applied.Comments;
  return SourceReading(input, rules.Reading, true);  // the directives stand in comments
}

int RunCheck(const CheckOptions& options, const std::vector<Text>& names, Position comment_switch,
             bool quiet) {
  if (RefuseClash(ConsoleClashOfSources(names))) return kCheckFailed;
  SpellCheck check;
  if (!PrepareCheck(options, check.Settings, check.Rules, check.Judge)) return kCheckFailed;
  StartReport(check.Rules, check.Sink);
  int status = kCheckClean;
  FolderIndex folders;  // each folder listed once for the whole run
  ProgressLine progress;
  std::size_t with_findings = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Suggestions take minutes over a collection: a terminal shows how far.
    if (options.Suggest > 0 && !quiet) progress.Show(ProgressText(i, names.size(), names[i]));
    const std::size_t before = check.Sink.Misspelled;
    const Outcome outcome =
        CheckNamed(names[i], options, comment_switch, folders, progress, check.Settings,
                   check.Rules, check.Judge, check.Source, check.Sink);
    if (outcome == Outcome::kReaderGone) return kBrokenPipeStatus;
    if (outcome == Outcome::kOutputFailed) return kCheckFailed;
    if (outcome == Outcome::kUnreadable) {
      status = kCheckFailed;
      check.Sink.Failed.push_back(names[i]);
    }
    if (check.Sink.Misspelled > before) ++with_findings;
  }
  progress.Clear();
  EndReport(check.Rules, check.Sink);
  if (const Written written = WriteFindings(check.Sink); written != Written::kAll) {
    return StatusAfter(written, kCheckFailed);
  }
  if (names.size() > 1 && !quiet)
    WriteSummary(check.Judge, check.Sink, with_findings, names.size());
  if (!quiet) NoteForeignTexts(check.Sink);
  if (status == kCheckClean && check.Sink.Misspelled > 0) status = kCheckMisspelled;
  return status;
}

int RunShowConfig(const CheckOptions& options, const std::vector<Text>& names,
                  Position comment_switch) {
  Settings given = options.Given;
  if (comment_switch != 0) given.Comments = {true, {"command line (/C)", 0}};
  const std::shared_ptr<ConfigSearch> shared =
      options.Search ? options.Search : MakeConfigSearch(options.Config);
  ConfigSearch& search = *shared;
  int status = 0;
  Text out;
  for (const Text& name : names) {
    const Text source = SourceNameOf(name);
    const SourceSettings& found = search.ForSource(source);
    out += "# " + (name == kStandardInput ? Text("standard input") : EscapedName(source)) + "\n";
    if (found.Broken != nullptr) {
      out += "# not checked: " + EscapedName(found.Broken->Path) + " cannot be used\n";
      status = kCheckFailed;
      continue;
    }
    Settings settings = found.Values;
    settings.Override(given);
    out += DescribeSettings(settings);
  }
  if (const int error = WriteOutput(out)) {
    if (error != EPIPE) ReportError("cannot write the settings: " + DescribeError(error));
    return kCheckFailed;
  }
  return status;
}

bool MakeNamedCodePage(const Text& name, CodePage& page) {
  switch (MakeCodePage(name, page)) {
    case CodePageError::kNone:
      return true;
    case CodePageError::kUnknown:
      ReportError("unknown encoding " + QuotedName(name));
      return false;
    case CodePageError::kNotOneByte:
      ReportError("encoding " + QuotedName(name) + " is not a code page of one byte a character");
      return false;
  }
  return false;
}

}  // namespace quorvane
