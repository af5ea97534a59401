// The state of one run of the driver: the names of the source at hand and
// of its extract, how it is read, and the extract being written.
//
// Naming: the run's state, here and in SourceReading, is nouns in CamelCase
// (SourceName, LineNumber, CodeEnd); everything else, routines aside, is
// snake_case: locals, parameters and the fields of plain helper structs
// (SourceStream, ExtractFile, DosName).
#ifndef QUORVANE_EXTRACT_RUN_STATE_H_
#define QUORVANE_EXTRACT_RUN_STATE_H_

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "basic/basic_rules.h"
#include "basic/read_buffer.h"
#include "host/files.h"
#include "host/folder_index.h"
#include "names/dos_names.h"
#include "text/text.h"

namespace quorvane {

struct RunState {
  Text SourceName;   // "-": standard input
  Text SourcePath;   // where the run found SourceName; empty: not looked for yet
  Text ExtractName;  // as shown and in messages
  // Where the extract is written: -o's FILE as given ("-": standard
  // output), or, when empty, ExtractName found as a DOS name.
  Text ExtractPath;
  // The open file the extract is written to, for -o - (standard output)
  // and the names of open files such as /dev/stdout; -1: ExtractPath.
  int ExtractDescriptor = -1;
  bool Quiet = false;             // no progress or completion line
  Position CommentSwitch = 0;     // where "/C" stood, from 1; 0: no comments
  Syntax Reading = Syntax::kDos;  // which comments a line has
  ExtractFile Extract;
};

// A source of the run as it was found before anything was written.
struct PlannedSource {
  Text SourceName;  // with the .BAS that DeriveNames may add
  Text ExtractName;
  Position CommentSwitch = 0;
  Text Path;                // where it was found; empty when it was not
  bool Identified = false;  // whether the name led to a file
  FileIdentity Identity;
};

// An extract the run has made: the very file, and the source it holds.
struct WrittenExtract {
  FileStamp Stamp;
  Text SourceName;
};

// An extract written under a name another source also gives: the source
// it holds, and its bytes' size and hash.
struct HashedExtract {
  Text SourceName;
  off_t Size = 0;
  std::uint64_t Hash = 0;
};

// What the run keeps from one source to the next: every source of the
// run, found before the first extract is written, so that no extract can
// be one of them, the lists of names it read, which no extract may be
// either, and the extracts made so far, so that none is written twice.
// The index lists each folder the names need once for the run.
struct CollectionState {
  FolderIndex Folders;
  std::vector<PlannedSource> Sources;
  std::map<FileIdentity, std::size_t> FirstMention;  // each source file: its first entry in Sources
  std::map<FileIdentity, Text> Lists;                // each list of names: as it was given
  std::map<FileIdentity, WrittenExtract> WrittenFor;  // each extract made
  // Extract names that more than one source of the run gives, ignoring
  // case: their extracts are hashed as they are written (see WrittenAt).
  std::set<Text> SharedExtractNames;
  // Each such extract made, by the path it was written to: a file there
  // with its bytes is that source's, even when it is no longer the very
  // file written, for another run at once may have written the same bytes.
  std::map<Text, HashedExtract> WrittenAt;
  // The buffers of the last source's reading and extract, lent to the
  // next source rather than made anew: the C library maps buffers of their
  // size on their own, and a mapping made and dropped for each of many
  // small sources costs more than reading them. (A reading's buffer that
  // grew for a long line is not kept.)
  ReadBuffer SpareReadBuffer;
  std::size_t SpareReadCapacity = 0;
  std::unique_ptr<char[]> SpareExtractBuffer;
};

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_RUN_STATE_H_
