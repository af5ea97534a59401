#include "po/translate_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "basic/binary_source.h"
#include "basic/markers.h"
#include "basic/source_failure.h"
#include "basic/streamed_edits.h"
#include "host/console.h"
#include "host/file_window.h"
#include "host/files.h"
#include "host/replacement.h"
#include "host/small_files.h"
#include "host/source_stamp.h"
#include "host/spill_file.h"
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

// Places the translations in the source, read from input, so that what
// is placed is what will be replaced; page is the index of its code page.
bool PlaceIn(SourceInput input, const Text& path, std::size_t page, bool in_utf8,
             TranslationRun& run, std::vector<PlacedTranslation>& placed) {
  SourceReading scan(input, run.Reading, false);
  PlaceTranslations(scan, run.Index, {run.Pages->Pages[page], in_utf8, run.AllRoles}, placed,
                    run.Used);
  if (scan.Source.Error != 0) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(scan.Source.Error));
    return false;
  }
  WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, path);
  return true;
}

Text PlaceName(const Text& path, std::int64_t line) {
  return QuotedName(path) + ":" + NumberText(line);
}

// Names each refused translation with its entry and the reason. Returns
// whether there was none.
bool ReportRefused(const Text& path, std::size_t page, const TranslationRun& run,
                   const std::vector<PlacedTranslation>& placed) {
  bool none = true;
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
                PlaceName(path, translation.Edit.Line) + ": " + reason);
  }
  return none;
}

void WarnOfLongLines(const Text& path, const std::vector<PlacedTranslation>& placed) {
  for (const LongLine& line : LinesGrownTooLong(placed)) {
    ReportWarning(PlaceName(path, line.Line) + ": the line is now " +
                  NumberText(static_cast<std::int64_t>(line.Length)) +
                  " bytes long; the classic interpreters take 255 at most");
  }
}

// Whether the copy at path would be the source read (identity).
bool RefuseSourceAsCopy(const Text& path, const Text& source, const FileIdentity& read) {
  FileIdentity identity;
  if (IdentifyPath(path, identity) != 0 || identity != read) return false;
  ReportError("cannot create " + QuotedName(path) + ": it is the source " + QuotedName(source));
  return true;
}

bool WriteCopy(const Text& path, const WholeSource& read, const Text& bytes) {
  if (RefuseSourceAsCopy(path, read.Path, read.Identity)) return false;
  return WriteNewFile(path, bytes);
}

// The copy, from the file open at handle.
bool WriteCopyFrom(const Text& path, const Text& source, const FileIdentity& read, int handle) {
  if (RefuseSourceAsCopy(path, source, read)) return false;
  ExtractFile file;
  int error = CreateExtract(path, file);
  if (error == 0) {
    FileWindow window(handle);
    for (std::size_t at = 0;;) {
      const std::string_view piece = window.At(at);
      if (piece.empty()) break;
      ExtractWrite(file, piece);
      at += piece.size();
    }
    if ((error = window.Error()) != 0) {
      DiscardExtract(file);
    } else {
      error = CloseExtract(file);
    }
  }
  if (error != 0) ReportError("cannot create " + QuotedName(path) + ": " + DescribeError(error));
  return error == 0;
}

// Says why the source was not replaced, or that its other names keep it.
bool ReportReplacement(const Text& path, const SourceStamp& stamp, const RewriteResult& result) {
  if (result.Outcome != RewriteOutcome::kWritten) {
    ReportError("cannot replace " + QuotedName(path) + ": " + RewriteFailureReason(result));
  } else if (stamp.Links > 1) {
    ReportWarning(HardLinksNote(path, stamp));
  }
  return result.Outcome == RewriteOutcome::kWritten;
}

bool ReplaceSource(const WholeSource& read, const Text& bytes, bool keep_backup) {
  if (bytes == read.Bytes) return true;  // nothing translated: the source stays as it is
  return ReportReplacement(read.Path, read.Stamp,
                           RewriteSource(read.Path, read.Stamp, bytes, keep_backup));
}

// The source held: read whole, placed (unless placed already, from the
// same bytes), translated and written.
bool TranslateHeld(WholeSource& read, const std::optional<Text>& output, TranslationRun& run,
                   std::vector<PlacedTranslation>& placed, bool place) {
  const std::size_t page = ChoosePage(*run.Pages, read.Bytes);
  if (place &&
      !PlaceIn(SourceInput(read.Bytes), read.Path, page, WrittenInUtf8(read.Bytes), run, placed))
    return false;
  Text edited;
  if (const int error = MakeTranslations(read.Bytes, run.Reading, placed, edited)) {
    ReportError("cannot read " + QuotedName(read.Path) + " again: " + DescribeError(error));
    return false;
  }
  const bool all_in = ReportRefused(read.Path, page, run, placed);
  WarnOfLongLines(read.Path, placed);
  const bool written =
      output ? WriteCopy(*output, read, edited) : ReplaceSource(read, edited, run.KeepBackup);
  return all_in && written;
}

// Translates the source called name. Returns whether every translation
// went in and the source, or its copy, was written. A regular file is read
// again where it is needed, and its new bytes go to a spill file, so that
// neither is held; a FIFO or a device is read whole.
bool TranslateNamed(const Text& name, const std::optional<Text>& output, TranslationRun& run) {
  const Text source_name = SourceNameOf(name);
  SourceFile file;
  WholeSource read;
  if (!OpenNamedSource(source_name, run.Folders, read.Path, file)) return false;
  const std::unique_ptr<SourceFile, void (*)(SourceFile*)> closing(
      &file, [](SourceFile* open) { CloseSource(*open); });
  read.Identity = file.Identity;
  const auto unread = [&](int error, const char* again) {
    ReportError("cannot read " + QuotedName(source_name) + again + ": " + DescribeError(error));
    return false;
  };
  const auto binary = [&](std::string_view start) {
    const Text why = WhyBinary(start);
    if (why.empty()) return false;
    ReportError("cannot translate " + QuotedName(read.Path) + ": " + why);
    return true;
  };
  struct stat info {};
  const bool regular = fstat(file.Handle, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular) {
    if (const int error = ReadStampedSource(file.Handle, read.Stamp, read.Bytes))
      return unread(error, "");
    if (binary(read.Bytes)) return false;
  } else {
    if (const int error = StampSource(file.Handle, read.Stamp)) return unread(error, "");
    if (binary(SourceStart(file.Handle))) return false;
  }
  TextSettings settings;
  if (!run.Settings.ForSource(read.Path, settings, run.Pages)) return false;
  run.Reading = settings.Reading;
  run.AllRoles = !settings.Filters.Roles;
  std::vector<PlacedTranslation> placed;
  if (!regular) return TranslateHeld(read, output, run, placed, true);
  EditSurvey survey;
  std::size_t page = 0;
  int error = SurveyForEdits(file.Handle, survey);
  if (error == 0) error = ChooseFilePage(*run.Pages, file.Handle, page);
  SourceInput input(file.Handle);
  if (error == 0) error = input.Rewind();
  if (error != 0) return unread(error, "");
  if (!PlaceIn(input, read.Path, page, survey.InUtf8, run, placed)) return false;
  SpillFile spill;
  std::vector<SpillAttempt> tried;
  bool held = spill.Create(tried) != 0;
  if (!held) {
    if (const int failed =
            MakeTranslationsInFile(file.Handle, survey, run.Reading, placed, spill.handle(), held))
      return unread(failed, " again");
  }
  if (held) {
    // The blame is found with the source held, from the bytes placed.
    const SourceStamp placed_stamp = read.Stamp;
    error = input.Rewind();
    if (error == 0) error = ReadStampedSource(file.Handle, read.Stamp, read.Bytes);
    if (error != 0) return unread(error, " again");
    if (!SameStamp(placed_stamp, read.Stamp)) {
      ReportError("cannot translate " + QuotedName(read.Path) +
                  ": it changed on disk since it was read");
      return false;
    }
    return TranslateHeld(read, output, run, placed, false);
  }
  const bool all_in = ReportRefused(read.Path, page, run, placed);
  WarnOfLongLines(read.Path, placed);
  const bool any = std::any_of(placed.begin(), placed.end(), [](const PlacedTranslation& each) {
    return each.Refusal == EditRefusal::kNone;
  });
  bool written = true;
  if (output) {
    written = WriteCopyFrom(*output, read.Path, read.Identity, spill.handle());
  } else if (any) {  // else nothing translated: the source stays as it is
    written =
        ReportReplacement(read.Path, read.Stamp,
                          RewriteSourceFrom(read.Path, read.Stamp, spill.handle(), run.KeepBackup));
  }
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
