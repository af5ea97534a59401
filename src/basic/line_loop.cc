#include "basic/line_loop.h"

#include "basic/markers.h"
#include "basic/record_writer.h"
#include "basic/scanner.h"

namespace quorvane {

namespace {

// How lines are numbered, for every way a line is read: a logical line
// counts once in LineNumber, and each physical line it is made of once in
// PhysicalLineNumber. A quiet line and a walked line are one of each; a
// line read as physical lines counts each as it is read, and the logical
// line once it is whole. (Inlined: the walk counts at every line.)
[[gnu::always_inline]] inline void CountLines(SourceReading& state, std::size_t logical,
                                              std::size_t physical) {
  state.LineNumber += static_cast<std::int64_t>(logical);
  state.PhysicalLineNumber += static_cast<std::int64_t>(physical);
}

std::string_view ReadCountedLine(SourceReading& state) {
  CountLines(state, 0, 1);
  return ReadPhysicalLine(state.Source);
}

// The next line of the walk, counted with the quiet lines before it, which
// are kept in quiet_lines when it is given; false where the walk stops, the
// walk then ended.
[[gnu::always_inline]] inline bool TakeWalkedLine(SourceReading& state,
                                                  std::string_view* quiet_lines = nullptr) {
  if (!state.Walking) {
    state.Walk = BeginMarkedLines(state.Source);
    state.Walking = true;
    // The same for every line of the walk: the buffer stays as it is.
    state.Line.Marks = &state.WalkedMarks;
    state.Line.ReadableEnd = ReadableEnd(state.Source);
  }
  std::size_t quiet = 0;
  std::string_view line;
  const char* const quiet_start = state.Walk.Bytes + state.Walk.Next;
  const bool walked = NextMarkedLine(state.Walk, quiet, line, state.WalkedMarks);
  const std::size_t lines = quiet + (walked ? 1 : 0);
  CountLines(state, lines, lines);
  if (quiet_lines != nullptr) {
    const char* const quiet_end = walked ? line.data() : state.Walk.Bytes + state.Walk.Next;
    *quiet_lines = {quiet_start, static_cast<std::size_t>(quiet_end - quiet_start)};
  }
  if (!walked) {
    EndMarkedLines(state.Source, state.Walk);
    state.Walking = false;
    return false;
  }
  state.Line.Text = line;
  return true;
}

// Most lines come from the walk; it stops at a line it cannot hand out
// (a continued one, one of two blocks or more, one near the end of the
// bytes classified), which is then read as any other, and past it a walk
// starts again.
[[gnu::always_inline]] inline bool NextLine(SourceReading& state) {
  return TakeWalkedLine(state) || NextEveryLogicalLine(state);
}

}  // namespace

bool NextEveryLogicalLine(SourceReading& state) {
  if (AtEndOfSource(state.Source)) return false;
  ReadLogicalLine(state);
  CountLines(state, 1, 0);
  return true;
}

bool NextLineOrQuietLines(SourceReading& state) {
  if (TakeWalkedLine(state, &state.QuietLines)) return true;
  if (state.QuietLines.empty()) return NextEveryLogicalLine(state);
  // The source is not read on before the quiet lines are taken.
  state.Line.Text = {};
  state.Line.Marks = nullptr;
  return true;
}

SourceReading::SourceReading(SourceInput input, Syntax reading, bool comments)
    : Rules{reading, comments}, Source(SourceOf(input, kMarkerPattern)) {
  Source.EndsAtByte26 = reading == Syntax::kDos;
}

int ReadAgain(SourceReading& state) {
  SourceInput input = state.Source.Input;
  if (const int error = input.SeekBack(state.Source.Taken)) return error;
  state = SourceReading(input, state.Rules.Reading, state.Rules.Comments);
  return 0;
}

void RunLineLoop(SourceReading& state, ExtractFile& extract) {
  RecordWriter writer(extract);
  while (extract.Error == 0 && NextLine(state)) {
    writer.LineNumber = state.LineNumber;
    ScanLine(state.Line, state.Rules, writer);
  }
}

Position ScanItems(const SourceReading& state, LineItems& items) {
  items.Items.clear();
  return ScanLine(state.Line, state.Rules, items);
}

bool NextLogicalLine(SourceReading& state) { return NextLine(state); }

// Whether the line, as joined so far, goes on in the next physical line.
// Read as BASIC, a "_" that ends a comment does not continue it; reading
// has read the line up to where it was joined before.
bool GoesOn(const SourceReading& state, std::string_view line, BasicReading& reading) {
  if (!IsContinued(line)) return false;
  if (state.Rules.Reading == Syntax::kDos) return true;
  ReadAsBasic(line, reading);
  return reading.Comment == 0;
}

void ReadLogicalLine(SourceReading& state) {
  const std::string_view first = ReadCountedLine(state);
  state.Line.Marks = nullptr;
  state.Line.Classifier = state.Source.Classifier;
  BasicReading reading;
  if (!GoesOn(state, first, reading)) {
    state.Line.Text = first;
    state.Line.ReadableEnd = ReadableEnd(state.Source);
    return;
  }
  // Reading on would overwrite the buffer, so a continued line is joined
  // in a text of its own.
  PaddedText& joined = state.JoinedLine;
  joined.Clear();
  joined.Append(first);
  state.ContinuedStarts.Clear();
  while (!AtEndOfSource(state.Source) && GoesOn(state, joined.View(), reading)) {
    state.ContinuedStarts.Add(joined.Size());
    joined.Append(ReadCountedLine(state));
  }
  joined.Seal();
  state.Line.Text = joined.View();
  state.Line.ReadableEnd = joined.ReadableEnd();
}

// A joined line is never empty: its first physical line ends in "_".
bool IsJoinedLine(const SourceReading& state) {
  return !state.Line.Text.empty() && state.Line.Text.data() == state.JoinedLine.View().data();
}

PhysicalPlace PlaceInSource(const SourceReading& state, std::size_t offset) {
  if (!IsJoinedLine(state)) {
    return {state.PhysicalLineNumber, offset + 1};
  }
  // The physical lines after the first that start at or before offset; an
  // empty one starts where the next one does, and holds no byte.
  const PhysicalStarts& starts = state.ContinuedStarts;
  const std::size_t later = starts.CountUpTo(offset);
  const std::int64_t first = state.PhysicalLineNumber - static_cast<std::int64_t>(starts.Count());
  return {first + static_cast<std::int64_t>(later),
          offset - (later == 0 ? 0 : starts.Start(later - 1)) + 1};
}

}  // namespace quorvane
