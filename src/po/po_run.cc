#include "po/po_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "basic/binary_source.h"
#include "basic/markers.h"
#include "basic/source_failure.h"
#include "basic/streamed_edits.h"
#include "basic/text_edits.h"
#include "host/clock.h"
#include "host/console.h"
#include "host/environment.h"
#include "host/exit_status.h"
#include "host/files.h"
#include "host/source_stamp.h"
#include "po/po_template.h"
#include "po/text_settings.h"
#include "po/text_sources.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// Reads the source called name into the template. Sets identity to the
// file read. Returns false, having said why, when it cannot be read.
bool AddNamed(const Text& name, TextSettingsSearch& settings_search, Position comment_switch,
              FolderIndex& folders, TextReading& reading, PoTemplate& po, FileIdentity& identity) {
  // A line end in a reference or the header would start lines of its own.
  if (HoldsControlCharacter(name)) {
    ReportError("cannot add " + QuotedName(name) +
                " to the template: its name holds a control character");
    return false;
  }
  // A regular file is read from its descriptor, as the check reads it, so
  // that it is not held beside the line the reader holds; a FIFO or a
  // device, which can be read but once, is read whole first.
  const Text source_name = SourceNameOf(name);
  SourceFile file;
  WholeSource read;
  if (!OpenNamedSource(source_name, folders, read.Path, file)) return false;
  const std::unique_ptr<SourceFile, void (*)(SourceFile*)> closing(
      &file, [](SourceFile* open) { CloseSource(*open); });
  read.Identity = file.Identity;
  struct stat info {};
  const bool regular = fstat(file.Handle, &info) == 0 && S_ISREG(info.st_mode);
  int error = regular ? StampSource(file.Handle, read.Stamp)
                      : ReadStampedSource(file.Handle, read.Stamp, read.Bytes);
  if (error != 0) {
    ReportError("cannot read " + QuotedName(source_name) + ": " + DescribeError(error));
    return false;
  }
  if (const Text binary = WhyBinary(regular ? SourceStart(file.Handle) : Text(read.Bytes));
      !binary.empty()) {
    ReportError("cannot read " + QuotedName(read.Path) + ": " + binary);
    return false;
  }
  identity = read.Identity;
  reading.SourcePath = read.Path;
  TextSettings settings;
  const SourcePages* found_pages = nullptr;
  if (!settings_search.ForSource(read.Path, settings, found_pages)) return false;
  const SourcePages& pages = *found_pages;
  reading.Reading = settings.Reading;
  reading.AllWords = !settings.Filters.Prose;
  reading.AllRoles = !settings.Filters.Roles;
  const bool comments = comment_switch != 0 || settings.Comments;
  std::size_t page = 0;
  bool in_utf8 = false;
  SourceInput input(file.Handle);
  if (regular) {
    EditSurvey survey;
    error = SurveyForEdits(file.Handle, survey);
    if (error == 0) error = ChooseFilePage(pages, file.Handle, page);
    if (error == 0) error = input.Rewind();
    if (error != 0) {
      ReportError("cannot read " + QuotedName(read.Path) + ": " + DescribeError(error));
      return false;
    }
    in_utf8 = survey.InUtf8;
  } else {
    page = ChoosePage(pages, read.Bytes);
    in_utf8 = WrittenInUtf8(read.Bytes);
    input = SourceInput(read.Bytes);
  }
  reading.Page = pages.Pages[page];
  // As --translate will write it.
  reading.PageName = in_utf8 ? Text("UTF-8") : pages.Names[page];
  SourceReading scan(input, reading.Reading, comments);
  AddSourceTexts(scan, reading, po);
  error = scan.Source.Error;
  if (error != 0) ReportError("cannot read " + QuotedName(read.Path) + ": " + DescribeError(error));
  if (error == 0) WarnOfMixedLineEnds(scan.Source, read.Path);
  if (error == 0) WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, read.Path);
  return error == 0;
}

// The date of the template: now, or SOURCE_DATE_EPOCH when it is set, so
// that a build that makes a template can be repeated byte for byte.
Text CreationDate() {
  const Text fixed = EnvironmentValue("SOURCE_DATE_EPOCH");
  if (!fixed.empty()) return PoDate(std::strtoll(fixed.c_str(), nullptr, 10));
  return PoDate(SecondsNow());
}

// what: the literals' kind, after "N literal(s) "; why: what keeps them out.
void WarnOfLeftOut(std::size_t count, const char* what, const char* why) {
  if (count == 0) return;
  ReportWarning(NumberText(static_cast<std::int64_t>(count)) +
                (count == 1 ? " literal " : " literals ") + what + (count == 1 ? " was" : " were") +
                " left out: " + why);
}

// Writes the template to the file path, which replaces an older one only
// once all of it is written. Refuses a path that is one of the sources.
bool WriteTemplateFile(const Text& path, const PoTemplate& po, const Text& date,
                       const std::vector<FileIdentity>& read) {
  const Text cannot = "cannot create " + QuotedName(path) + ": ";
  FileIdentity identity;
  if (IdentifyPath(path, identity) == 0 && !IsDevicePath(path) &&
      std::find(read.begin(), read.end(), identity) != read.end()) {
    ReportError(cannot + "it is a source of this run");
    return false;
  }
  ExtractFile file;
  int error = CreateExtract(path, file);
  if (error == 0) {
    EmitTemplate(po, date, false, [&file](std::string_view piece) {
      ExtractWrite(file, piece);
      return file.Error == 0;
    });
    error = CloseExtract(file);
  }
  if (error != 0) ReportError(cannot + DescribeError(error));
  return error == 0;
}

bool WriteTemplate(const std::optional<Text>& output, const PoTemplate& po,
                   const std::vector<FileIdentity>& read) {
  const Text date = CreationDate();
  if (output && *output != "-") return WriteTemplateFile(*output, po, date, read);
  int error = 0;
  EmitTemplate(po, date, false, [&error](std::string_view piece) {
    error = WriteOutput(piece);
    return error == 0;
  });
  if (error != 0) {
    ReportError("cannot write the template: " + DescribeError(error));
    return false;
  }
  return true;
}

}  // namespace

int RunTemplate(const CheckOptions& options, const std::optional<Text>& output,
                const std::vector<Text>& names, Position comment_switch) {
  // A code page the command line names is one every source needs.
  SourcePages pages;
  if (options.Encoding && !MakeSourcePages(options.Encoding, pages)) return kTemplateFailed;
  TextSettingsSearch settings(options);
  TextReading reading;
  PoTemplate po;
  FolderIndex folders;
  std::vector<FileIdentity> read;
  int status = kTemplateWritten;
  for (const Text& name : names) {
    FileIdentity identity;
    if (AddNamed(name, settings, comment_switch, folders, reading, po, identity)) {
      read.push_back(identity);
    } else {
      status = kTemplateFailed;
    }
  }
  WarnOfLeftOut(po.WithControlBytes, "with a control byte",
                "gettext's tools do not carry one through a translation");
  WarnOfLeftOut(po.AcrossLines, "running on over a continued line",
                "a translation could not be written back there");
  WarnOfLeftOut(EntriesTheCodeUses(po), "that the code compares, searches, opens, plays or draws",
                "a translation would change what the program does (--all-words keeps them)");
  if (!WriteTemplate(output, po, read)) return kTemplateFailed;
  return status;
}

}  // namespace quorvane
