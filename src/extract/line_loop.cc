#include "extract/line_loop.h"

#include <algorithm>

#include "extract/markers.h"
#include "extract/record_writer.h"
#include "extract/scanner.h"

namespace quorvane {

namespace {

bool IsContinued(std::string_view line) { return !line.empty() && line.back() == kContinuation; }

// Adds quiet lines, each a logical line of one physical line, to the count.
void CountQuietLines(ScanState& state, std::size_t quiet) {
  state.LineNumber += static_cast<std::int64_t>(quiet);
  state.PhysicalLineNumber += static_cast<std::int64_t>(quiet);
}

std::string_view ReadCountedLine(ScanState& state) {
  ++state.PhysicalLineNumber;
  return ReadPhysicalLine(state.Source);
}

// Consumes the quiet lines from the next one on, as far as a walk reaches,
// and counts them into quiet; then reads the line after them, from the
// walk with its masks into WalkedMarks when it can, else as any physical
// line (near the end of the buffer, that may be a quiet line too). Returns
// whether the walk gave the line, and sets ended at the end of the source.
bool ReadPastQuietLines(ScanState& state, std::size_t& quiet, std::string_view& line,
                        bool& ended) {
  MarkedLines walk = BeginMarkedLines(state.Source);
  const bool walked = NextMarkedLine(walk, quiet, line, state.WalkedMarks);
  EndMarkedLines(state.Source, walk);
  ended = !walked && AtEndOfSource(state.Source);
  if (!walked && !ended) line = ReadPhysicalLine(state.Source);
  return walked;
}

// Sets LogicalLine from its first physical line, read already, with masks
// when it was walked.
void ContinueLogicalLine(ScanState& state, std::string_view first, bool walked) {
  if (!IsContinued(first)) {
    // Most lines are scanned where they stand in the source buffer.
    state.LogicalLine = first;
    state.LineMarks = walked ? &state.WalkedMarks : nullptr;
    state.ReadableEnd = ReadableEnd(state.Source);
    return;
  }
  // Reading on would overwrite the buffer, so a continued line is joined
  // in a text of its own.
  state.JoinedLine.assign(first);
  state.ContinuedStarts.clear();
  while (IsContinued(state.JoinedLine) && !AtEndOfSource(state.Source)) {
    state.ContinuedStarts.push_back(state.JoinedLine.size());
    state.JoinedLine += ReadCountedLine(state);
  }
  state.LogicalLine = state.JoinedLine;
  state.LineMarks = nullptr;
}

// Numbers and scans the lines the reader's masks show whole, one after
// another, for as long as they come so: most lines of a program.
void ScanMarkedLines(ScanState& state) {
  MarkedLines walk = BeginMarkedLines(state.Source);
  LineMasks marks;
  state.LineMarks = &marks;
  state.ReadableEnd = ReadableEnd(state.Source);
  std::size_t quiet = 0;
  std::string_view line;
  while (state.Extract.error == 0) {
    const bool more = NextMarkedLine(walk, quiet, line, marks);
    CountQuietLines(state, quiet);
    if (!more) break;
    ++state.LineNumber;
    ++state.PhysicalLineNumber;
    state.LogicalLine = line;
    ScanLine(state);
    WriteRecords(state);
  }
  state.LineMarks = nullptr;
  EndMarkedLines(state.Source, walk);
}

}  // namespace

// The walk stops at a line it cannot hand out, which is then read as any
// other; past it the walk goes on.
void RunLineLoop(ScanState& state) {
  while (state.Extract.error == 0) {
    ScanMarkedLines(state);
    if (state.Extract.error != 0 || AtEndOfSource(state.Source)) break;
    ReadLogicalLine(state);
    ++state.LineNumber;
    ScanLine(state);
    WriteRecords(state);
  }
}

// A physical line that continues none has nothing to extract when it holds
// no quote and no comment marker, and is a logical line of its own when it
// does not end in "_": such quiet lines, most lines of a program, are only
// counted.
bool NextLogicalLine(ScanState& state) {
  std::size_t quiet = 0;
  std::string_view first;
  bool ended = false;
  const bool walked = ReadPastQuietLines(state, quiet, first, ended);
  CountQuietLines(state, quiet);
  if (ended) return false;
  ++state.PhysicalLineNumber;
  ContinueLogicalLine(state, first, walked);
  ++state.LineNumber;
  return true;
}

void ReadLogicalLine(ScanState& state) { ContinueLogicalLine(state, ReadCountedLine(state), false); }

bool IsJoinedLine(const ScanState& state) {
  return state.LogicalLine.data() == state.JoinedLine.data();
}

PhysicalPlace PlaceInSource(const ScanState& state, std::size_t offset) {
  if (!IsJoinedLine(state)) {
    return {state.PhysicalLineNumber, offset + 1};
  }
  // The physical lines after the first that start at or before offset; an
  // empty one starts where the next one does, and holds no byte.
  const std::vector<std::size_t>& starts = state.ContinuedStarts;
  const std::size_t later =
      static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
  const std::int64_t first = state.PhysicalLineNumber - static_cast<std::int64_t>(starts.size());
  return {first + static_cast<std::int64_t>(later), offset - (later == 0 ? 0 : starts[later - 1]) + 1};
}

}  // namespace quorvane
