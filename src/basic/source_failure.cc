/*
 * Turns the state a SourceStream is left in after reading into messages for the user.
 * DescribeSourceFailure only returns its text, while the two warnings report theirs themselves and
 * stay silent when the count or line they ask for is 0.
 */
#include "basic/source_failure.h"

#include "host/console.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// "the piped source", with its name unless it is standard input.
Text PipedSource(const Text& name) {
  return name == "-" ? Text("the piped source") : "the piped source " + QuotedName(name);
}

// "FOLDER (reason)" for each folder tried, joined by "or".
Text FoldersTried(const std::vector<SpillAttempt>& tried) {
  Text folders;
  for (const SpillAttempt& attempt : tried) {
    // Empty folders marks the first attempt, so two attempts read "FIRST (reason) or SECOND
    // (reason)".
    if (!folders.empty()) folders += " or ";
    folders += QuotedName(attempt.Folder) + " (" + DescribeError(attempt.Error) + ")";
  }
  return folders;
}

}  // namespace

Text DescribeSourceFailure(const SourceStream& source, const Text& name) {
  // kNone breaks out to the plain read failure at the end; a KeepFailure value without a case here
  // would be worded that way too.
  switch (source.WhyNotKept) {
    case KeepFailure::kNone:
      break;
    case KeepFailure::kSpillFileFailed:
      // back() needs at least one attempt in SpillTried; the last one is the folder named.
      return "cannot keep " + PipedSource(name) + " in " +
             QuotedName(source.SpillTried.back().Folder) + ": " + DescribeError(source.Error);
    case KeepFailure::kNoSpillFile:
      // The shift by 20 turns bytes into whole MiB, rounding down: 3,000,000 would show as 2.
      return "cannot keep " + PipedSource(name) + ": it is over " +
             NumberText(static_cast<std::int64_t>(kMostBytesWithoutSpillFile >> 20)) +
             " MiB and no temporary file could be made in " + FoldersTried(source.SpillTried);
  }
  return "cannot read " + QuotedName(name) + ": " + DescribeError(source.Error);
}

void WarnOfMixedLineEnds(const SourceStream& source, const Text& name) {
  const std::size_t count = LoneLfCount(source);
  if (count == 0) return;
  ReportWarning(QuotedName(name) +
                " mixes line ends: " + NumberText(static_cast<std::int64_t>(count)) +
                (count == 1 ? " lone LF byte was" : " lone LF bytes were") + " read as line data");
}

void WarnOfDataLeftUnread(const SourceStream& source, std::int64_t lines_read, const Text& name) {
  const std::int64_t line = LineOfDataLeftUnread(source, lines_read);
  if (line == 0) return;
  ReportWarning(QuotedName(name) + ":" + NumberText(line) +
                ": byte 26 (Ctrl-Z) ends the data, as DOS reads it; what follows it is not read "
                "(--syntax=basic reads on)");
}

}  // namespace quorvane
