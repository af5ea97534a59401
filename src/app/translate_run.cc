#include "app/translate_run.h"

#include "app/text_sources.h"
#include "check/po_file.h"
#include "check/po_template.h"
#include "check/po_translation.h"
#include "extract/markers.h"
#include "host/bytes_file.h"
#include "host/console.h"
#include "host/files.h"
#include "host/source_rewrite.h"

namespace quorvane {

namespace {

bool ReadTranslations(const Text& path, PoFile& file) {
  SourceFile po;
  if (const int error = OpenSource(path, po)) {
    ReportError("cannot open " + path + ": " + DescribeError(error));
    return false;
  }
  Text bytes;
  SourceStamp unused;  // the PO file is only read
  const int error = ReadStampedSource(po.handle, unused, bytes);
  CloseSource(po);
  if (error != 0) {
    ReportError("cannot read " + path + ": " + DescribeError(error));
    return false;
  }
  PoError fault;
  if (!ReadPoFile(bytes, file, fault)) {
    ReportError(path + ":" + NumberText(static_cast<std::int64_t>(fault.line)) + ": " + fault.reason);
    return false;
  }
  return true;
}

// What the run needs of its PO file and its reading, for every source.
struct TranslationRun {
  Text po_path;
  TranslationIndex index;
  SourcePages pages;
  Syntax syntax = Syntax::kBasic;
  bool keep_backup = true;
  FolderIndex folders;
};

// Places the translations in the source read, from its bytes as they were
// read, so that what is placed is what will be replaced.
bool PlaceIn(const WholeSource& read, const TranslationRun& run, std::vector<PlacedTranslation>& placed) {
  BytesFile file;
  if (const int error = file.Open(read.bytes)) {
    ReportError("cannot read " + read.path + ": " + DescribeError(error));
    return false;
  }
  ScanState scan;
  scan.Reading = run.syntax;
  scan.Source = SourceOf(file.handle(), kMarkerPattern);
  const CodePage& page = run.pages.pages[ChoosePage(run.pages, read.bytes)];
  PlaceTranslations(scan, run.index, {page, WrittenInUtf8(read.bytes)}, placed);
  if (scan.Source.error != 0) {
    ReportError("cannot read " + read.path + ": " + DescribeError(scan.Source.error));
    return false;
  }
  return true;
}

Text PlaceName(const Text& path, std::int64_t line) { return path + ":" + NumberText(line); }

// Names each refused translation with its entry and the reason. Returns
// whether there was none.
bool ReportRefused(const WholeSource& read, const TranslationRun& run,
                   const std::vector<PlacedTranslation>& placed) {
  bool none = true;
  for (const PlacedTranslation& translation : placed) {
    if (translation.refusal == EditRefusal::kNone) continue;
    none = false;
    ReportError(PlaceName(run.po_path, static_cast<std::int64_t>(translation.message->line)) +
                ": cannot translate " + PoQuoted(translation.message->msgid) + " at " +
                PlaceName(read.path, translation.edit.line) + ": " + RefusalText(translation.refusal));
  }
  return none;
}

void WarnOfLongLines(const WholeSource& read, const std::vector<PlacedTranslation>& placed) {
  for (const LongLine& line : LinesGrownTooLong(placed)) {
    ReportWarning(PlaceName(read.path, line.line) + ": the line is now " +
                  NumberText(static_cast<std::int64_t>(line.length)) +
                  " bytes long; the classic interpreters take 255 at most");
  }
}

bool WriteCopy(const Text& path, const WholeSource& read, const Text& bytes) {
  const Text cannot = "cannot create " + path + ": ";
  FileIdentity identity;
  if (IdentifyPath(path, identity) == 0 && identity == read.identity) {
    ReportError(cannot + "it is the source " + read.path);
    return false;
  }
  return WriteNewFile(path, bytes);
}

bool ReplaceSource(const WholeSource& read, const Text& bytes, bool keep_backup) {
  if (bytes == read.bytes) return true;  // nothing translated: the source stays as it is
  const RewriteResult result = RewriteSource(read.path, read.stamp, bytes, keep_backup);
  if (result.outcome != RewriteOutcome::kWritten) {
    ReportError("cannot replace " + read.path + ": " + RewriteFailureReason(result));
  }
  return result.outcome == RewriteOutcome::kWritten;
}

// Translates the source called name. Returns whether every translation
// went in and the source, or its copy, was written.
bool TranslateNamed(const Text& name, const std::optional<Text>& output, TranslationRun& run) {
  WholeSource read;
  std::vector<PlacedTranslation> placed;
  if (!ReadWholeSource(name, run.folders, read) || !PlaceIn(read, run, placed)) return false;
  Text edited;
  if (const int error = MakeTranslations(read.bytes, placed, edited)) {
    ReportError("cannot read " + read.path + " again: " + DescribeError(error));
    return false;
  }
  const bool all_in = ReportRefused(read, run, placed);
  WarnOfLongLines(read, placed);
  const bool written =
      output ? WriteCopy(*output, read, edited) : ReplaceSource(read, edited, run.keep_backup);
  return all_in && written;
}

}  // namespace

int RunTranslation(const CheckOptions& options, const Text& po_path,
                   const std::optional<Text>& output, const std::vector<Text>& names) {
  TranslationRun run;
  run.po_path = po_path;
  run.keep_backup = !options.no_backup;
  run.syntax = options.syntax;
  PoFile file;
  if (!ReadTranslations(po_path, file)) return kTranslationUnread;
  IndexTranslations(file, run.index);
  if (!MakeSourcePages(options.encoding, run.pages)) return kTranslationUnread;
  int status = kTranslated;
  for (const Text& name : names) {
    if (!TranslateNamed(name, output, run)) status = kNotAllTranslated;
  }
  return status;
}

}  // namespace quorvane
