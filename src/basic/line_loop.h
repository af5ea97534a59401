// Logical lines: a physical line whose text, joined so far, ends in "_" is
// continued by the next one. Each logical line is numbered and scanned.
#ifndef QUORVANE_BASIC_LINE_LOOP_H_
#define QUORVANE_BASIC_LINE_LOOP_H_

#include "basic/line_items.h"
#include "basic/scanner.h"
#include "basic/source_reading.h"
#include "host/files.h"

namespace quorvane {

// Extraction: while (NextLogicalLine) ScanLine, its items handed to the
// record writer, which writes them to extract, until the source is at its
// end or the extract can no longer be written. The spell check reads its
// lines the same way.
void RunLineLoop(SourceReading& state, ExtractFile& extract);

// Whether the lines were read with line ends guessed wrong: a CR came
// after the first chunk of a source read as one with Unix line ends
// (SourceStream::MayGuessLineEnds), and the lines stopped there. What
// was made of them is to be dropped, and the source read again.
inline bool LineEndsGuessedWrong(const SourceReading& state) { return state.Source.GuessedWrong; }

// Makes state a new reading of its source from the start, its line ends
// learnt before its first line. Returns 0, or the system's error code for
// a failed seek.
int ReadAgain(SourceReading& state);

// Scans the line read last into items, cleared first, and returns where
// its comment marker stands, from 1, or 0 (ScanLine).
Position ScanItems(const SourceReading& state, LineItems& items);

// Counts the lines ahead that hold nothing to scan, then reads and numbers
// the next logical line, with its masks when the walk hands it out.
// Returns false at the end of the source.
bool NextLogicalLine(SourceReading& state);

// Reads and numbers the next logical line whatever it holds, quiet or not.
// Returns false at the end of the source.
bool NextEveryLogicalLine(SourceReading& state);

// For a reader of the code of every line: as NextLogicalLine, and the
// quiet lines before the line, which hold code alone, are in QuietLines,
// whole, with their line ends. Where the walk stops after quiet lines,
// they come alone, before the source is read on: Line.Text is then
// empty and no line is numbered. Returns false at the end of the source.
bool NextLineOrQuietLines(SourceReading& state);

// Sets Line to the next logical line whatever it holds, read as
// physical lines (NextLogicalLine reads so a line the walk does not hand
// out). The underscores stay, and nothing is inserted between the joined
// lines. A continued line at the end of the input ends there.
void ReadLogicalLine(SourceReading& state);

// Whether Line was joined from several physical lines; if so, the
// byte before each of its ContinuedStarts is the continuation mark.
bool IsJoinedLine(const SourceReading& state);

// Where the byte at offset of Line stands in the source: its
// physical line, counted from 1, and its byte column there, from 1.
struct PhysicalPlace {
  std::int64_t Line;
  std::size_t Column;
};

PhysicalPlace PlaceInSource(const SourceReading& state, std::size_t offset);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_LINE_LOOP_H_
