#include "extract/extract_source.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include "basic/binary_source.h"
#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/source_failure.h"
#include "basic/source_fetch.h"
#include "extract/run_plan.h"
#include "host/console.h"
#include "host/exit_status.h"
#include "host/files.h"
#include "names/name_resolution.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

const char kCannotOpen[] = "cannot open ";
const char kCannotCreate[] = "cannot create ";

// The folder a source name that cannot be opened names: the name without
// the ".BAS" it was given for having no extension, when no NAME.BAS is
// there. Empty when it names none: a folder named as a source with its
// extension, dir.BAS, cannot be opened, as any source that is no file.
Text FolderNamed(const Text& source_name) {
  constexpr std::string_view kAdded = ".BAS";
  if (!source_name.ends_with(kAdded)) return "";
  const Text name = source_name.substr(0, source_name.size() - kAdded.size());
  return !name.empty() && !PathExists(source_name) && IsFolder(name) ? name : "";
}

// Opens the source where the run found it, else looks for it now.
bool OpenSourceNamed(RunState& state, CollectionState& run, SourceFile& source) {
  const bool from_input = state.SourceName == kStandardStream;
  if (!from_input && state.SourcePath.empty() &&
      !ResolveName(state.SourceName, kCannotOpen, run.Folders, state.SourcePath)) {
    return false;
  }
  const Text& path = state.SourcePath;
  const int error = from_input ? UseStandardInput(source) : OpenSource(path, source);
  if (error != 0) {
    const Text folder = FolderNamed(state.SourceName);
    ReportError(folder.empty()
                    ? kCannotOpen + QuotedName(state.SourceName) + ": " + DescribeError(error)
                    : QuotedName(folder) + " is a folder: give its sources, or --check it");
    return false;
  }
  return true;
}

// The stamp of the extract, when it exists and is not a device, which may
// be read and written under any name without harm.
bool StampExtract(const RunState& state, const ExtractFile& extract, FileStamp& stamp) {
  if (state.ExtractDescriptor >= 0) {
    return !IsDevice(extract.Handle) && StampHandle(extract.Handle, stamp) == 0;
  }
  return StampPath(state.ExtractPath, stamp) == 0 && !IsDevicePath(state.ExtractPath);
}

Text WrittenFor(const RunState& state, const Text& earlier) {
  return kCannotCreate + QuotedName(state.ExtractName) + " for " + QuotedName(state.SourceName) +
         ": already written for " + QuotedName(earlier) + " in this run";
}

// The source an earlier extract of the run was written for, when the file
// at the extract's path holds its bytes now, though it may no longer be
// the very file written: another run at once, given the same sources,
// writes the same bytes there, and its file is that source's extract too.
Text TwinOfEarlier(const RunState& state, const CollectionState& run) {
  if (state.ExtractDescriptor >= 0) return {};
  const auto at = run.WrittenAt.find(state.ExtractPath);
  if (at == run.WrittenAt.end()) return {};
  off_t size = 0;
  std::uint64_t hash = 0;
  if (HashFileAt(state.ExtractPath, size, hash) != 0) return {};
  return size == at->second.Size && hash == at->second.Hash ? at->second.SourceName : Text();
}

// Whether the file at the extract's path, hashed as the run wrote it there
// for source_name, holds other bytes now: another process changed it since,
// whatever its stamp says, which a change of the same size within one tick
// of a coarse clock leaves as it was.
bool ChangedSinceWritten(const RunState& state, const CollectionState& run,
                         const Text& source_name) {
  if (state.ExtractDescriptor >= 0) return false;
  const auto at = run.WrittenAt.find(state.ExtractPath);
  if (at == run.WrittenAt.end() || at->second.SourceName != source_name) return false;
  off_t size = 0;
  std::uint64_t hash = 0;
  if (HashFileAt(state.ExtractPath, size, hash) != 0) return false;
  return size != at->second.Size || hash != at->second.Hash;
}

// Why the file stamped so may not be the extract of the state's source,
// as the message says it; empty when it may. The refused source is named
// where the extract is another's.
Text Refusal(const RunState& state, const FileStamp& stamp, const SourceFile& source,
             const CollectionState& run) {
  if (const Text reason = ReasonNotToWrite(stamp.Identity, source, run); !reason.empty()) {
    return kCannotCreate + QuotedName(state.ExtractName) + ": " + reason;
  }
  const WrittenExtract* written = WrittenBefore(stamp, run);
  // The stamp alone may match a new file that took a freed inode: the
  // generation, which takes opening the file, tells.
  FileStamp opened;
  if (written != nullptr && written->Stamp.Generation && !stamp.Generation &&
      StampPathWithGeneration(state.ExtractPath, opened) == 0) {
    written = WrittenBefore(opened, run);
  }
  if (written != nullptr && ChangedSinceWritten(state, run, written->SourceName)) written = nullptr;
  return written != nullptr ? WrittenFor(state, written->SourceName) : Text();
}

// Opens the extract for writing once it is known not to be a file the run
// must leave alone: -o's FILE as given, the open file for -o - and the
// names of open files, else ExtractName found as a DOS name. Returns
// false, having reported why, when it cannot be used.
bool OpenExtract(RunState& state, const SourceFile& source, CollectionState& run) {
  // The extract of a source whose name holds "\" as a byte goes beside it,
  // under a name read the same way.
  const Backslash backslash =
      state.SourcePath.find('\\') != Text::npos ? Backslash::kOrdinary : Backslash::kEither;
  if (state.ExtractPath.empty() &&
      !ResolveName(state.ExtractName, kCannotCreate, run.Folders, state.ExtractPath, backslash)) {
    return false;
  }
  ExtractFile& extract = state.Extract;
  if (state.ExtractDescriptor >= 0) {
    if (const int error = UseDescriptor(state.ExtractDescriptor, extract)) {
      ReportError(kCannotCreate + QuotedName(state.ExtractName) + ": " + DescribeError(error));
      return false;
    }
  }
  if (const Text earlier = TwinOfEarlier(state, run); !earlier.empty()) {
    ReportError(WrittenFor(state, earlier));
    return false;
  }
  FileStamp stamp;
  if (StampExtract(state, extract, stamp)) {
    if (const Text refusal = Refusal(state, stamp, source, run); !refusal.empty()) {
      ReportError(refusal);
      DiscardExtract(extract);
      return false;
    }
  }
  if (const int error =
          state.ExtractDescriptor >= 0 ? 0 : CreateExtract(state.ExtractPath, extract)) {
    const char* const refusal = extract.Replacing.Refusal;
    ReportError(kCannotCreate + QuotedName(state.ExtractName) + ": " + DescribeError(error) +
                (refusal != nullptr ? Text(" (") + refusal + ")" : Text()));
    return false;
  }
  if (state.ExtractDescriptor < 0 &&
      run.SharedExtractNames.contains(UpperText(state.ExtractName))) {
    extract.Hash = kBytesHashStart;
  }
  return true;
}

// The completion line, blanked out on a terminal to the length of the
// progress line it is written over.
Text CompletionLine(const Text& extract_name, std::size_t progress_length) {
  Text line = QuotedName(extract_name) + " has been created.";
  if (ConsoleIsTerminal() && line.size() < progress_length) {
    line.append(progress_length - line.size(), ' ');
  }
  return line;
}

// The run's spare buffers, lent to a source's reading and extract while it
// is extracted, and kept again for the next.
class LentBuffers {
 public:
  LentBuffers(CollectionState& run, SourceReading& scan, ExtractFile& extract)
      : Run_(run), Scan_(scan), Extract_(extract) {
    if (Run_.SpareReadCapacity != 0) {
      Scan_.Source.Buffer = std::move(Run_.SpareReadBuffer);
      Scan_.Source.Capacity = std::exchange(Run_.SpareReadCapacity, 0);
    }
    if (Extract_.Buffer == nullptr) Extract_.Buffer = std::move(Run_.SpareExtractBuffer);
  }
  ~LentBuffers() {
    if (Scan_.Source.Capacity != 0 && Scan_.Source.Capacity <= kMostCapacityKept) {
      Run_.SpareReadBuffer = std::move(Scan_.Source.Buffer);
      Run_.SpareReadCapacity = std::exchange(Scan_.Source.Capacity, 0);
    }
    Run_.SpareExtractBuffer = std::move(Extract_.Buffer);
  }
  LentBuffers(const LentBuffers&) = delete;
  LentBuffers& operator=(const LentBuffers&) = delete;

 private:
  static constexpr std::size_t kMostCapacityKept = 4 * kChunkSize;

  CollectionState& Run_;
  SourceReading& Scan_;
  ExtractFile& Extract_;
};

// Drops the extract written with the line ends guessed wrong, and reads
// the source again into a new one. A failure to start over is a failure
// to read or to create, as the first try's would have been.
void StartOver(RunState& state, SourceReading& scan) {
  const std::optional<std::uint64_t> hash = state.Extract.Hash;
  DiscardExtract(state.Extract);
  if (const int error = ReadAgain(scan)) {
    scan.Source.Error = error;
    return;
  }
  if (const int error = CreateExtract(state.ExtractPath, state.Extract)) {
    state.Extract.Error = error;
    return;
  }
  if (hash) state.Extract.Hash = kBytesHashStart;
  RunLineLoop(scan, state.Extract);
}

}  // namespace

Text Counted(std::size_t count, const char* one, const char* several) {
  return NumberText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : several);
}

int ExtractSource(RunState& state, CollectionState& run) {
  SourceFile source;
  if (!OpenSourceNamed(state, run, source)) return kExtractFailed;
  if (!OpenExtract(state, source, run)) {
    CloseSource(source);
    return kExtractFailed;
  }
  // Read by the DOS rules all the same, where a NUL is a byte of a line.
  const Text binary =
      state.SourceName == kStandardStream ? Text() : WhyBinary(SourceStart(source.Handle));
  SourceReading scan(SourceInput(source.Handle), state.Reading, state.CommentSwitch != 0);
  const LentBuffers lent(run, scan, state.Extract);
  scan.Source.MayGuessLineEnds = ExtractMayStartOver(state.Extract);
  const Text progress = "Extracting text from " + QuotedName(state.SourceName) + " to " +
                        QuotedName(state.ExtractName) + " ...";
  if (!state.Quiet) ConsoleWrite(progress);
  RunLineLoop(scan, state.Extract);
  if (LineEndsGuessedWrong(scan) && scan.Source.Error == 0 && state.Extract.Error == 0) {
    StartOver(state, scan);
  }
  const int read_error = scan.Source.Error;
  int write_error = 0;
  if (read_error != 0) {
    DiscardExtract(state.Extract);
  } else {
    write_error = CloseExtract(state.Extract);
  }
  CloseSource(source);
  // A reader that went away ends the run as SIGPIPE would, with no word.
  if (write_error == EPIPE && state.ExtractDescriptor >= 0) return kBrokenPipeStatus;
  if (read_error != 0 || write_error != 0) {
    if (!state.Quiet) ConsoleWriteLine("");  // ends the progress line
    ReportError(read_error != 0 ? DescribeSourceFailure(scan.Source, state.SourceName)
                                : "cannot write " + QuotedName(state.ExtractName) + ": " +
                                      DescribeError(write_error));
    return kExtractFailed;
  }
  // The file written is known only once it is in place: an older extract
  // with the same bytes stays, any other is replaced by a new file.
  // A file another process wrote to as it took its name is no longer the
  // very file written, but an older extract to replace, unless it holds
  // the bytes written (WrittenAt).
  if (const auto& written = state.Extract.Written; written && !state.Extract.ChangedOnceInPlace) {
    run.WrittenFor.insert_or_assign(written->Identity, WrittenExtract{*written, state.SourceName});
  }
  if (const auto& written = state.Extract.Written; written && state.Extract.Hash) {
    run.WrittenAt.emplace(state.ExtractPath,
                          HashedExtract{state.SourceName, written->Size, *state.Extract.Hash});
  }
  if (state.ExtractDescriptor < 0) NoteCreated(run.Folders, state.ExtractPath);
  if (!state.Quiet) {
    CursorToColumnOne();
    ConsoleWriteLine(CompletionLine(state.ExtractName, progress.size()));
  }
  WarnOfMixedLineEnds(scan.Source, state.SourceName);
  WarnOfDataLeftUnread(scan.Source, scan.PhysicalLineNumber, state.SourceName);
  if (!binary.empty()) ReportWarning(QuotedName(state.SourceName) + ": " + binary);
  return kExtracted;
}

}  // namespace quorvane
