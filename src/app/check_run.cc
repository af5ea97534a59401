#include "app/check_run.h"

#include <algorithm>
#include <cerrno>

#include "app/name_resolution.h"
#include "app/name_shape.h"
#include "app/stream_guard.h"
#include "check/check_source.h"
#include "check/dictionary.h"
#include "check/word_list.h"
#include "extract/markers.h"
#include "host/console.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/process.h"
#include "host/small_files.h"

namespace quorvane {

namespace {

bool OpenDictionary(const CheckOptions& options, CheckState& check) {
  DictionaryFiles files;
  std::vector<Text> looked;
  const std::vector<Text> folders = DictionaryFolders(EnvironmentValue("DICPATH"));
  if (!FindDictionary(options.lang, folders, files, looked)) {
    ReportError("no dictionary for " + options.lang + " (looked in " + ListOf(looked) + ")");
    return false;
  }
  check.Dictionary = std::make_unique<Speller>(files);
  return true;
}

bool SetCodePage(const CheckOptions& options, CheckState& check) {
  switch (MakeCodePage(options.encoding, check.Splitter.page)) {
    case CodePageError::kNone:
      return true;
    case CodePageError::kUnknown:
      ReportError("unknown encoding " + options.encoding);
      return false;
    case CodePageError::kNotOneByte:
      ReportError("encoding " + options.encoding + " is not a code page of one byte a character");
      return false;
  }
  return false;
}

bool AddWordList(const Text& path, CheckState& check) {
  SourceFile list;
  if (const int error = OpenSource(path, list)) {
    ReportError("cannot open " + path + ": " + DescribeError(error));
    return false;
  }
  Text bytes;
  const int error = ReadToEnd(list.handle, bytes);
  CloseSource(list);
  if (error != 0) {
    ReportError("cannot read " + path + ": " + DescribeError(error));
    return false;
  }
  std::vector<Text> words;
  if (!ParseWordList(bytes, words)) {
    ReportError("cannot use " + path + ": it is not UTF-8 text");
    return false;
  }
  for (const Text& word : words) check.Dictionary->AddWord(word);
  return true;
}

bool PrepareCheck(const CheckOptions& options, CheckState& check) {
  check.List = options.list;
  check.Suggest = options.suggest;
  check.Filters = options.filters;
  check.Reading = options.syntax;
  if (!SetCodePage(options, check) || !OpenDictionary(options, check)) return false;
  PrepareFilters(check);
  return !options.words || AddWordList(*options.words, check);
}

// The closing line of a run that left texts out as another language.
void NoteForeignTexts(const CheckState& check) {
  if (check.ForeignTexts == 0) return;
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return NumberText(static_cast<std::int64_t>(n)) + " " + (n == 1 ? one : many);
  };
  ReportError(count(check.ForeignTexts, "text", "texts") + " in " +
              count(check.ForeignSources, "source", "sources") +
              " left out as another language (--all-words checks them)");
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

// Opens the source by its DOS name, as extraction does, and sets path to
// the path opened. Returns false, having said why, when it cannot be.
bool OpenNamedSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source) {
  const char kCannotOpen[] = "cannot open ";
  if (!ResolveName(name, kCannotOpen, folders, path)) return false;
  if (const int error = OpenSource(path, source)) {
    ReportError(kCannotOpen + name + ": " + DescribeError(error));
    return false;
  }
  return true;
}

enum class Outcome { kChecked, kUnreadable, kOutputFailed, kReaderGone };

// Checks the source called name, taken as extraction takes it: ".BAS"
// added when it has no extension, resolved as a DOS name.
Outcome CheckNamed(const Text& name, Position comment_switch, FolderIndex& folders,
                   CheckState& check) {
  const Text source_name = DeriveNames(name).source;
  SourceFile source;
  if (!OpenNamedSource(source_name, folders, check.SourcePath, source)) return Outcome::kUnreadable;
  ScanState scan;
  scan.Comments = comment_switch != 0;
  scan.Reading = check.Reading;
  scan.Source = SourceOf(source.handle, kMarkerPattern);
  for (bool more = true; more;) {
    more = CheckLines(scan, check);
    if (const int error = WriteFindings(check)) {
      CloseSource(source);
      return error == EPIPE ? Outcome::kReaderGone : Outcome::kOutputFailed;
    }
  }
  CloseSource(source);
  if (scan.Source.error != 0) {
    ReportError("cannot read " + source_name + ": " + DescribeError(scan.Source.error));
    return Outcome::kUnreadable;
  }
  return Outcome::kChecked;
}

}  // namespace

int RunCheck(const CheckOptions& options, const std::vector<Text>& names,
             Position comment_switch) {
  if (const Text clash = ConsoleClashOfSources(names); !clash.empty()) {
    ReportError(clash);
    return kCheckFailed;
  }
  CheckState check;
  if (!PrepareCheck(options, check)) return kCheckFailed;
  int status = kCheckClean;
  FolderIndex folders;  // each folder listed once for the whole run
  for (const Text& name : names) {
    const Outcome outcome = CheckNamed(name, comment_switch, folders, check);
    if (outcome == Outcome::kReaderGone) return kBrokenPipeStatus;
    if (outcome == Outcome::kOutputFailed) return kCheckFailed;
    if (outcome == Outcome::kUnreadable) status = kCheckFailed;
  }
  if (options.list) {
    ListMisspelled(check);
    if (const int error = WriteFindings(check)) return error == EPIPE ? kBrokenPipeStatus : kCheckFailed;
  }
  if (!options.quiet) NoteForeignTexts(check);
  if (status == kCheckClean && check.Misspelled > 0) status = kCheckMisspelled;
  return status;
}

}  // namespace quorvane
