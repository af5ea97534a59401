#include "real_extractor.h"

#include <stdexcept>

#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scan_state.h"
#include "basic/scanner.h"

namespace quorvane::testing {

std::string RealExtract(int source_handle, bool comments, MemoryFile& extract,
                        BlockClassifier classifier, Syntax reading) {
  extract.Fill("");
  ScanState state;
  state.Comments = comments;
  state.Reading = reading;
  state.Source = SourceOf(source_handle, kMarkerPattern);
  state.Source.EndsAtByte26 = reading == Syntax::kDos;
  state.Source.Classifier = classifier;
  ExtractFile written;
  written.Handle = extract.Duplicate();
  RunLineLoop(state, written);
  if (CloseExtract(written) != 0 || state.Source.Error != 0) {
    throw std::runtime_error("the real extractor failed to read or write");
  }
  return extract.Contents();
}

std::string RecordsOfItems(int source_handle) {
  ScanState state;
  state.Comments = true;
  state.Source = SourceOf(source_handle, kMarkerPattern);
  std::string records;
  while (NextLogicalLine(state)) {
    ScanLine(state);
    for (const LineItem& item : state.Items) {
      const std::string text(state.LogicalLine.substr(item.Offset, item.Length));
      records += std::to_string(state.LineNumber) + ": " +
                 (item.Comment ? text : "\"" + text + "\"") + "\r\n";
    }
  }
  if (state.Source.Error != 0) throw std::runtime_error("the real extractor failed to read");
  return records;
}

}  // namespace quorvane::testing
