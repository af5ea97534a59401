#include "extract/line_loop.h"

#include "extract/scanner.h"

namespace quorvane {

namespace {

bool IsContinued(std::string_view line) { return !line.empty() && line.back() == '_'; }

}  // namespace

void RunLineLoop(ScanState& state) {
  while (state.Extract.error == 0 && !AtEndOfSource(state.Source)) {
    ReadLogicalLine(state);
    ++state.LineNumber;
    ScanLine(state);
  }
}

void ReadLogicalLine(ScanState& state) {
  const std::string_view first = ReadPhysicalLine(state.Source);
  if (!IsContinued(first)) {
    // Most lines are scanned where they stand in the source buffer.
    state.LogicalLine = first;
    return;
  }
  // Reading on would overwrite the buffer, so a continued line is joined
  // in a text of its own.
  state.JoinedLine.assign(first);
  while (IsContinued(state.JoinedLine) && !AtEndOfSource(state.Source)) {
    state.JoinedLine += ReadPhysicalLine(state.Source);
  }
  state.LogicalLine = state.JoinedLine;
}

}  // namespace quorvane
