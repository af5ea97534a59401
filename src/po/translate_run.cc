#include "po/translate_run.h"

#include "basic/binary_source.h"
#include "basic/markers.h"
#include "basic/source_failure.h"
#include "host/console.h"
#include "host/files.h"
#include "host/replacement.h"
#include "host/small_files.h"
#include "host/source_stamp.h"
#include "po/po_file.h"
#include "po/po_template.h"
#include "po/po_translation.h"
#include "po/text_settings.h"
#include "po/text_sources.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// A PO file is a regular file, and none a translator hands back is this
// large: a device or a FIFO could be read for ever, a huge file fill the
// memory.
constexpr std::uint64_t kLargestPoFile = 256u << 20;

bool UsablePoFile(const Text& path) {
  std::uint64_t size = 0;
  return UsableFile(path, kLargestPoFile, size);
}

bool ReadTranslations(const Text& path, PoFile& file) {
  if (!UsablePoFile(path)) return false;
  SourceFile po;
  if (const int error = OpenSource(path, po)) {
    ReportError("cannot open " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  Text bytes;
  SourceStamp unused;  // the PO file is only read
  int error = ReadStampedSource(po.Handle, unused, bytes);
  CloseSource(po);
  if (error == 0 && bytes.size() > kLargestPoFile) error = EFBIG;  // it grew meanwhile
  if (error != 0) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  PoError fault;
  if (!ReadPoFile(bytes, file, fault)) {
    ReportError(QuotedName(path) + ":" + NumberText(static_cast<std::int64_t>(fault.Line)) + ": " +
                fault.Reason);
    return false;
  }
  return true;
}

// Entries with a context or with plural forms are no literal's: they are
// counted, not used.
void WarnOfEntriesPassedOver(const PoFile& file) {
  std::size_t context = 0;
  std::size_t plural = 0;
  for (const PoMessage& message : file.Messages) {
    context += message.WithContext ? 1 : 0;
    plural += message.Plural && !message.WithContext ? 1 : 0;
  }
  const auto say = [](std::size_t count, const char* what) {
    if (count == 0) return;
    ReportWarning(NumberText(static_cast<std::int64_t>(count)) +
                  (count == 1 ? " entry" : " entries") + what + (count == 1 ? " was" : " were") +
                  " passed over: no literal of a source has one");
  };
  say(context, " with a context (msgctxt)");
  say(plural, " with plural forms (msgid_plural)");
}

// What the run needs of its PO file and its reading, for every source.
struct TranslationRun {
  explicit TranslationRun(const CheckOptions& options) : Settings(options) {}

  Text PoPath;
  TranslationIndex Index;
  TextSettingsSearch Settings;  // each source's reading, code pages and roles
  // Those of the source being translated.
  const SourcePages* Pages = nullptr;
  Syntax Reading = Syntax::kBasic;
  bool AllRoles = false;  // translate the literals the code uses too
  bool KeepBackup = true;
  std::size_t Used = 0;  // literals left as they are, for the code uses them
  FolderIndex Folders;
};

// Places the translations in the source read, from its bytes as they were
// read, so that what is placed is what will be replaced.
bool PlaceIn(const WholeSource& read, TranslationRun& run, std::vector<PlacedTranslation>& placed) {
  SourceReading scan(SourceInput(read.Bytes), run.Reading, false);
  const CodePage& page = run.Pages->Pages[ChoosePage(*run.Pages, read.Bytes)];
  PlaceTranslations(scan, run.Index, {page, WrittenInUtf8(read.Bytes), run.AllRoles}, placed,
                    run.Used);
  if (scan.Source.Error != 0) {
    ReportError("cannot read " + QuotedName(read.Path) + ": " + DescribeError(scan.Source.Error));
    return false;
  }
  WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, read.Path);
  return true;
}

Text PlaceName(const Text& path, std::int64_t line) {
  return QuotedName(path) + ":" + NumberText(line);
}

// Names each refused translation with its entry and the reason. Returns
// whether there was none.
bool ReportRefused(const WholeSource& read, const TranslationRun& run,
                   const std::vector<PlacedTranslation>& placed) {
  bool none = true;
  const std::size_t page = ChoosePage(*run.Pages, read.Bytes);
  for (const PlacedTranslation& translation : placed) {
    if (translation.Refusal == EditRefusal::kNone) continue;
    none = false;
    // A character the code page lacks is named, as the fix names it.
    const Text reason = translation.Refusal == EditRefusal::kCodePage
                            ? CodePageRefusal(translation.Message->Msgstr, run.Pages->Pages[page],
                                              run.Pages->Names[page])
                            : Text(RefusalText(translation.Refusal));
    ReportError(PlaceName(run.PoPath, static_cast<std::int64_t>(translation.Message->Line)) +
                ": cannot translate " + PoQuoted(translation.Message->Msgid) + " at " +
                PlaceName(read.Path, translation.Edit.Line) + ": " + reason);
  }
  return none;
}

void WarnOfLongLines(const WholeSource& read, const std::vector<PlacedTranslation>& placed) {
  for (const LongLine& line : LinesGrownTooLong(placed)) {
    ReportWarning(PlaceName(read.Path, line.Line) + ": the line is now " +
                  NumberText(static_cast<std::int64_t>(line.Length)) +
                  " bytes long; the classic interpreters take 255 at most");
  }
}

bool WriteCopy(const Text& path, const WholeSource& read, const Text& bytes) {
  const Text cannot = "cannot create " + QuotedName(path) + ": ";
  FileIdentity identity;
  if (IdentifyPath(path, identity) == 0 && identity == read.Identity) {
    ReportError(cannot + "it is the source " + QuotedName(read.Path));
    return false;
  }
  return WriteNewFile(path, bytes);
}

bool ReplaceSource(const WholeSource& read, const Text& bytes, bool keep_backup) {
  if (bytes == read.Bytes) return true;  // nothing translated: the source stays as it is
  const RewriteResult result = RewriteSource(read.Path, read.Stamp, bytes, keep_backup);
  if (result.Outcome != RewriteOutcome::kWritten) {
    ReportError("cannot replace " + QuotedName(read.Path) + ": " + RewriteFailureReason(result));
  } else if (read.Stamp.Links > 1) {
    ReportWarning(HardLinksNote(read.Path, read.Stamp));
  }
  return result.Outcome == RewriteOutcome::kWritten;
}

// Translates the source called name. Returns whether every translation
// went in and the source, or its copy, was written.
bool TranslateNamed(const Text& name, const std::optional<Text>& output, TranslationRun& run) {
  WholeSource read;
  std::vector<PlacedTranslation> placed;
  if (!ReadWholeSource(name, run.Folders, read)) return false;
  if (const Text binary = WhyBinary(read.Bytes); !binary.empty()) {
    ReportError("cannot translate " + QuotedName(read.Path) + ": " + binary);
    return false;
  }
  TextSettings settings;
  if (!run.Settings.ForSource(read.Path, settings, run.Pages)) return false;
  run.Reading = settings.Reading;
  run.AllRoles = !settings.Filters.Roles;
  if (!PlaceIn(read, run, placed)) return false;
  Text edited;
  if (const int error = MakeTranslations(read.Bytes, run.Reading, placed, edited)) {
    ReportError("cannot read " + QuotedName(read.Path) + " again: " + DescribeError(error));
    return false;
  }
  const bool all_in = ReportRefused(read, run, placed);
  WarnOfLongLines(read, placed);
  const bool written =
      output ? WriteCopy(*output, read, edited) : ReplaceSource(read, edited, run.KeepBackup);
  return all_in && written;
}

}  // namespace

int RunTranslation(const CheckOptions& options, const Text& po_path,
                   const std::optional<Text>& output, const std::vector<Text>& names) {
  TranslationRun run(options);
  run.PoPath = po_path;
  run.KeepBackup = !options.NoBackup;
  PoFile file;
  if (!ReadTranslations(po_path, file)) return kTranslationUnread;
  WarnOfEntriesPassedOver(file);
  IndexTranslations(file, run.Index);
  // A code page the command line names is one every source needs.
  SourcePages pages;
  if (options.Encoding && !MakeSourcePages(options.Encoding, pages)) return kTranslationUnread;
  int status = kTranslated;
  for (const Text& name : names) {
    if (!TranslateNamed(name, output, run)) status = kNotAllTranslated;
  }
  if (run.Used > 0) {
    ReportWarning(NumberText(static_cast<std::int64_t>(run.Used)) +
                  (run.Used == 1 ? " literal was" : " literals were") +
                  " left as they are: the code compares, searches, opens, plays or draws them");
  }
  return status;
}

}  // namespace quorvane
