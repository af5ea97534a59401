#include "extract/line_loop.h"

#include <algorithm>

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
  ++state.PhysicalLineNumber;
  if (!IsContinued(first)) {
    // Most lines are scanned where they stand in the source buffer.
    state.LogicalLine = first;
    return;
  }
  // Reading on would overwrite the buffer, so a continued line is joined
  // in a text of its own.
  state.JoinedLine.assign(first);
  state.ContinuedStarts.clear();
  while (IsContinued(state.JoinedLine) && !AtEndOfSource(state.Source)) {
    state.ContinuedStarts.push_back(state.JoinedLine.size());
    state.JoinedLine += ReadPhysicalLine(state.Source);
    ++state.PhysicalLineNumber;
  }
  state.LogicalLine = state.JoinedLine;
}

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
