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
#include "source/source_failure.h"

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
  if (!UsableDictionary(files)) return false;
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
  Text bytes;
  if (!ReadListFile(path, Dash::kFileName, bytes)) return false;
  std::vector<Text> words;
  if (!ParseWordList(bytes, words)) {
    ReportError("cannot use " + path + ": it is not UTF-8 text");
    return false;
  }
  for (const Text& word : words) check.Dictionary->AddWord(word);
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

enum class Outcome { kChecked, kUnreadable, kOutputFailed, kReaderGone };

// Checks the source called name, taken as extraction takes it: ".BAS"
// added when it has no extension, resolved as a DOS name.
Outcome CheckNamed(const Text& name, Position comment_switch, FolderIndex& folders,
                   CheckState& check) {
  const Text source_name = DeriveNames(name).source;
  SourceFile source;
  if (!OpenNamedSource(source_name, folders, check.SourcePath, source)) return Outcome::kUnreadable;
  ScanState scan;
  PrepareScan(comment_switch, source.handle, scan);
  for (bool more = true; more;) {
    more = CheckLines(scan, check);
    if (const int error = WriteFindings(check)) {
      CloseSource(source);
      return error == EPIPE ? Outcome::kReaderGone : Outcome::kOutputFailed;
    }
  }
  CloseSource(source);
  if (scan.Source.error != 0) {
    ReportError(DescribeSourceFailure(scan.Source, source_name));
    return Outcome::kUnreadable;
  }
  return Outcome::kChecked;
}

}  // namespace

bool PrepareCheck(const CheckOptions& options, CheckState& check) {
  check.List = options.list;
  check.Suggest = options.suggest;
  return SetCodePage(options, check) && OpenDictionary(options, check) &&
         (!options.words || AddWordList(*options.words, check));
}

void PrepareScan(Position comment_switch, int handle, ScanState& scan) {
  scan.Comments = comment_switch != 0;
  scan.Source = SourceOf(handle, kMarkerPattern);
}

bool OpenNamedSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source) {
  const char kCannotOpen[] = "cannot open ";
  if (!ResolveName(name, kCannotOpen, folders, path)) return false;
  if (const int error = OpenSource(path, source)) {
    ReportError(kCannotOpen + name + ": " + DescribeError(error));
    return false;
  }
  return true;
}

int RunCheck(const CheckOptions& options, const std::vector<Text>& names,
             Position comment_switch) {
  if (RefuseClash(ConsoleClashOfSources(names))) return kCheckFailed;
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
  if (status == kCheckClean && check.Misspelled > 0) status = kCheckMisspelled;
  return status;
}

}  // namespace quorvane
