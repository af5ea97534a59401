#include "extract/line_loop.h"

#include "extract/scanner.h"

namespace quorvane {

namespace {

bool IsContinued(const Text& line) { return !line.empty() && line.back() == '_'; }

}  // namespace

void RunLineLoop(RunState& state) {
  while (state.Extract.error == 0 && !AtEndOfSource(state.Source)) {
    ReadLogicalLine(state);
    ++state.LineNumber;
    ScanLine(state);
  }
}

void ReadLogicalLine(RunState& state) {
  ReadPhysicalLine(state.Source, state.PhysicalLine);
  // The first physical line becomes the logical line without a copy; the
  // old buffer is kept for the next read.
  state.LogicalLine.swap(state.PhysicalLine);
  while (IsContinued(state.LogicalLine) && !AtEndOfSource(state.Source)) {
    ReadPhysicalLine(state.Source, state.PhysicalLine);
    state.LogicalLine += state.PhysicalLine;
  }
}

}  // namespace quorvane
