#include "source/source_failure.h"

#include "host/console.h"

namespace quorvane {

namespace {

// "the piped source", with its name unless it is standard input.
Text PipedSource(const Text& name) {
  return name == "-" ? Text("the piped source") : "the piped source " + name;
}

// "FOLDER (reason)" for each folder tried, joined by "or".
Text FoldersTried(const std::vector<SpillAttempt>& tried) {
  Text folders;
  for (const SpillAttempt& attempt : tried) {
    if (!folders.empty()) folders += " or ";
    folders += attempt.folder + " (" + DescribeError(attempt.error) + ")";
  }
  return folders;
}

}  // namespace

Text DescribeSourceFailure(const SourceStream& source, const Text& name) {
  switch (source.keep_failure) {
    case KeepFailure::kNone:
      break;
    case KeepFailure::kSpillFileFailed:
      return "cannot keep " + PipedSource(name) + " in " + source.spill_tried.back().folder +
             ": " + DescribeError(source.error);
    case KeepFailure::kNoSpillFile:
      return "cannot keep " + PipedSource(name) + ": it is over " +
             NumberText(static_cast<std::int64_t>(kMostBytesWithoutSpillFile >> 20)) +
             " MiB and no temporary file could be made in " + FoldersTried(source.spill_tried);
  }
  return "cannot read " + name + ": " + DescribeError(source.error);
}

}  // namespace quorvane
