#include "check/check_run.h"

#include <cerrno>
#include <optional>

#include "names/name_resolution.h"
#include "names/name_shape.h"
#include "names/stream_guard.h"
#include "check/check_source.h"
#include "check/read_ahead.h"
#include "check/code_page_choice.h"
#include "check/dictionary.h"
#include "check/source_report.h"
#include "check/source_survey.h"
#include "check/word_list.h"
#include "basic/markers.h"
#include "host/console.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/exit_status.h"
#include "host/small_files.h"
#include "host/spill_file.h"
#include "host/status_line.h"
#include "basic/source_failure.h"

namespace quorvane {

namespace {

constexpr char kStandardInput[] = "-";  // the name of the source read from standard input

// The dictionaries the check uses when --lang names none: English of both
// spellings, as users of code spell checkers expect, those of them that
// are installed.
const char* const kDefaultDictionaries[] = {"en_US", "en_GB"};

std::vector<Text> DictionaryNames(const CheckOptions& options) {
  if (!options.Lang) return {std::begin(kDefaultDictionaries), std::end(kDefaultDictionaries)};
  std::vector<Text> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = options.Lang->find(',', start);
    names.push_back(options.Lang->substr(start, comma - start));
    if (comma == Text::npos) return names;
    start = comma + 1;
  }
}

// Opens the dictionaries --lang names, all of them, or of the default ones
// those that are installed, saying which is missing.
bool OpenDictionary(const CheckOptions& options, CheckState& check) {
  const std::vector<Text> folders = DictionaryFolders(EnvironmentValue("DICPATH"));
  std::vector<DictionaryFiles> found;
  std::vector<Text> missing;
  std::vector<Text> looked;
  const std::vector<Text> names = DictionaryNames(options);
  if (names.size() > kMostDictionaries) {
    ReportError("cannot use more than " + NumberText(static_cast<std::int64_t>(kMostDictionaries)) +
                " dictionaries at once");
    return false;
  }
  for (const Text& name : names) {
    DictionaryFiles files;
    if (!FindDictionary(name, folders, files, looked)) {
      if (options.Lang) {
        ReportError("no dictionary for " + name + " (looked in " + ListOf(looked) + ")");
        return false;
      }
      missing.push_back(name);
      continue;
    }
    if (!UsableDictionary(files)) return false;
    found.push_back(files);
    check.Languages.AddDictionary(name);
  }
  if (found.empty()) {
    ReportError("no dictionary for " + ListOf(missing) + " (looked in " + ListOf(looked) + ")");
    return false;
  }
  for (const Text& name : missing) {
    ReportWarning("no dictionary for " + name + " (looked in " + ListOf(looked) + "): checking without it");
  }
  check.Dictionary = std::make_unique<Speller>(found.front());
  for (std::size_t i = 1; i < found.size(); ++i) check.Dictionary->Add(found[i]);
  return true;
}

// The code page --encoding forces, or those a source's is chosen from.
bool SetCodePages(const CheckOptions& options, CheckState& check) {
  if (options.Encoding) return MakeNamedCodePage(*options.Encoding, check.Splitter.Page);
  check.Pages.resize(kChosenCodePages.size());
  for (std::size_t i = 0; i < kChosenCodePages.size(); ++i) {
    if (!MakeNamedCodePage(kChosenCodePages[i], check.Pages[i])) return false;
  }
  check.Choice.emplace(check.Pages, check.Splitter.Letters);
  return true;
}

// Reads the source at handle before its check: for its code page, when
// none is forced, and, when it mentions a directive, for the words of its
// ignore directives, which hold above them too. handle becomes that of a
// copy when the source cannot seek. Returns 0, or the system's error code.
int ReadAhead(int& handle, SpillFile& spill, CheckState& check, SurveyFailure& failure) {
  std::optional<CodePageChoice>& choice = check.Choice;
  if (choice) choice->Reset();
  DirectiveMention mention;
  if (const int error = SurveySource(handle, spill, choice ? &*choice : nullptr, mention, failure)) {
    return error;
  }
  if (choice) check.Splitter.Page = check.Pages[choice->Best()];
  // The names the source's code uses are read ahead too.
  if (!mention.found() && !check.Filters.Names) return 0;
  ScanState scan;
  scan.Source = SourceOf(handle, kMarkerPattern);
  ReadIgnoredWords(scan, check);
  if (scan.Source.Error != 0) return scan.Source.Error;
  return RewindFile(handle);
}

bool AddWordList(const Text& path, CheckState& check) {
  Text bytes;
  if (!ReadListFile(path, Dash::kFileName, bytes)) return false;
  std::vector<Text> words;
  if (!ParseWordList(bytes, words)) {
    ReportError("cannot use " + path + ": it is not UTF-8 text");
    return false;
  }
  for (const Text& word : words) check.Accepted.Add(word, check.Splitter.Letters);
  return true;
}


// Writes what the check has found so far. Returns 0, or the system's error
// code, having said why, when standard output takes no more: the findings
// are the run's result. A reader that went away (EPIPE) ends the run as
// SIGPIPE would, with no word.
int WriteFindings(CheckState& check) {
  const int error = WriteOutput(check.Output);
  check.Output.clear();
  if (error != 0 && error != EPIPE) ReportError("cannot write the findings: " + DescribeError(error));
  return error;
}

// The source called name as extraction takes it: ".BAS" added when it has
// no extension; "-" is standard input.
Text SourceName(const Text& name) {
  return name == kStandardInput ? name : DeriveNames(name).Source;
}



enum class Outcome { kChecked, kUnreadable, kOutputFailed, kReaderGone };

// Checks the source called name, then hands its findings on.
Outcome CheckNamed(const Text& name, const CheckOptions& options, Position comment_switch,
                   FolderIndex& folders, ProgressLine& progress, CheckState& check) {
  const Text source_name = SourceName(name);
  SourceFile source;
  if (!OpenNamedSource(source_name, folders, check.SourcePath, source)) return Outcome::kUnreadable;
  check.SourceLabel = options.Label && name == kStandardInput ? *options.Label : check.SourcePath;
  int handle = source.Handle;
  SpillFile spill;  // a copy of a source that cannot seek, read more than once
  if (!PrepareSource(source_name, handle, spill, check)) {
    CloseSource(source);
    return Outcome::kUnreadable;
  }
  ScanState scan;
  PrepareScan(comment_switch, handle, scan, check);
  for (bool more = true; more;) {
    more = CheckLines(scan, check);
    progress.Clear();  // so that no finding stands after it
    if (const int error = WriteFindings(check)) {
      CloseSource(source);
      return error == EPIPE ? Outcome::kReaderGone : Outcome::kOutputFailed;
    }
  }
  CloseSource(source);
  if (scan.Source.Error != 0) {
    ReportError(DescribeSourceFailure(scan.Source, source_name));
    return Outcome::kUnreadable;
  }
  return Outcome::kChecked;
}

Text Counted(std::size_t count, const char* one, const char* many) {
  return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

Text ProgressText(std::size_t index, std::size_t count, const Text& name) {
  return "Checking " + NumberText(static_cast<std::int64_t>(index + 1)) + " of " +
         NumberText(static_cast<std::int64_t>(count)) + ": " + name;
}

// The closing line of a run that left texts out as another language.
void NoteForeignTexts(const CheckState& check) {
  if (check.ForeignTexts == 0) return;
  ReportError(Counted(check.ForeignTexts, "text", "texts") + " in " +
              Counted(check.ForeignSources, "source", "sources") +
              " left out as another language (--all-words checks them)");
}

// "N misspelled words in M of K sources", on standard error; in a run of
// more than one language, "; 3 in en_US+en_GB, 1 in de_DE" after it.
void WriteSummary(const CheckState& check, std::size_t with_findings, std::size_t sources) {
  Text languages;
  if (check.Languages.Counts()) languages = "; " + check.Languages.Summary();
  StatusWriteLine(Counted(check.Misspelled, "misspelled word", "misspelled words") + " in " +
                  NumberText(static_cast<std::int64_t>(with_findings)) + " of " +
                  Counted(sources, "source", "sources") + languages);
}

}  // namespace

bool PrepareCheck(const CheckOptions& options, CheckState& check) {
  check.List = options.List;
  check.Suggest = options.Suggest;
  if (options.SuggestCount) check.Offered = options.Suggest;
  check.Format = options.Format;
  check.Filters = options.Filters;
  check.Reading = options.Reading;
  if (!SetCodePages(options, check) || !OpenDictionary(options, check)) return false;
  PrepareFilters(check);
  for (const Text& list : options.Words) {
    if (!AddWordList(list, check)) return false;
  }
  return true;
}

bool PrepareSource(const Text& source_name, int& handle, SpillFile& spill, CheckState& check) {
  check.Directives.clear();
  if (!check.Project.ForSource(check.SourcePath, check.Splitter.Letters, check.SourceWords)) return false;
  SurveyFailure failure;
  if (const int error = ReadAhead(handle, spill, check, failure)) {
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

void PrepareScan(Position comment_switch, int handle, ScanState& scan, CheckState& check) {
  check.Comments = comment_switch != 0;
  scan.Comments = true;  // the directives stand in comments
  scan.Source = SourceOf(handle, kMarkerPattern);
}

bool OpenNamedSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source) {
  const char kCannotOpen[] = "cannot open ";
  int error = 0;
  if (name == kStandardInput) {
    path = name;
    error = UseStandardInput(source);
  } else {
    if (!ResolveName(name, kCannotOpen, folders, path)) return false;
    error = OpenSource(path, source);
  }
  if (error != 0) ReportError(kCannotOpen + name + ": " + DescribeError(error));
  return error == 0;
}

int RunCheck(const CheckOptions& options, const std::vector<Text>& names, Position comment_switch,
             bool quiet) {
  if (RefuseClash(ConsoleClashOfSources(names))) return kCheckFailed;
  CheckState check;
  if (!PrepareCheck(options, check)) return kCheckFailed;
  StartReport(check);
  int status = kCheckClean;
  FolderIndex folders;  // each folder listed once for the whole run
  ProgressLine progress;
  std::size_t with_findings = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Suggestions take minutes over a collection: a terminal shows how far.
    if (options.Suggest > 0 && !quiet) progress.Show(ProgressText(i, names.size(), names[i]));
    const std::size_t before = check.Misspelled;
    const Outcome outcome = CheckNamed(names[i], options, comment_switch, folders, progress, check);
    if (outcome == Outcome::kReaderGone) return kBrokenPipeStatus;
    if (outcome == Outcome::kOutputFailed) return kCheckFailed;
    if (outcome == Outcome::kUnreadable) status = kCheckFailed;
    if (check.Misspelled > before) ++with_findings;
  }
  progress.Clear();
  EndReport(check);
  if (const int error = WriteFindings(check)) return error == EPIPE ? kBrokenPipeStatus : kCheckFailed;
  if (names.size() > 1 && !quiet) WriteSummary(check, with_findings, names.size());
  if (!quiet) NoteForeignTexts(check);
  if (status == kCheckClean && check.Misspelled > 0) status = kCheckMisspelled;
  return status;
}

bool MakeNamedCodePage(const Text& name, CodePage& page) {
  switch (MakeCodePage(name, page)) {
    case CodePageError::kNone:
      return true;
    case CodePageError::kUnknown:
      ReportError("unknown encoding " + name);
      return false;
    case CodePageError::kNotOneByte:
      ReportError("encoding " + name + " is not a code page of one byte a character");
      return false;
  }
  return false;
}

}  // namespace quorvane
