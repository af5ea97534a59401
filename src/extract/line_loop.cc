#include "extract/line_loop.h"

#include "extract/scanner.h"

namespace quorvane {

namespace {

bool IsContinued(std::string_view line) { return !line.empty() && line.back() == '_'; }

// A physical line that continues none has nothing to extract when it holds
// no quote and no comment marker, and is a logical line of its own when it
// does not end in "_": such quiet lines, most lines of a program, are only
// counted.
void CountQuietLines(ScanState& state) {
  const auto quiet = static_cast<std::int64_t>(SkipQuietLines(state.Source));
  state.LineNumber += quiet;
  state.PhysicalLineNumber += quiet;
}

std::string_view ReadCountedLine(ScanState& state) {
  ++state.PhysicalLineNumber;
  return ReadPhysicalLine(state.Source);
}

}  // namespace

void RunLineLoop(ScanState& state) {
  while (state.Extract.error == 0) {
    CountQuietLines(state);
    if (AtEndOfSource(state.Source)) break;
    ReadLogicalLine(state);
    ++state.LineNumber;
    ScanLine(state);
  }
}

void ReadLogicalLine(ScanState& state) {
  const std::string_view first = ReadCountedLine(state);
  if (!IsContinued(first)) {
    // Most lines are scanned where they stand in the source buffer.
    state.LogicalLine = first;
    state.LineMarks = state.Source.line_marked ? &state.Source.line_marks : nullptr;
    return;
  }
  // Reading on would overwrite the buffer, so a continued line is joined
  // in a text of its own.
  state.JoinedLine.assign(first);
  while (IsContinued(state.JoinedLine) && !AtEndOfSource(state.Source)) {
    state.JoinedLine += ReadCountedLine(state);
  }
  state.LogicalLine = state.JoinedLine;
  state.LineMarks = nullptr;
}

}  // namespace quorvane
