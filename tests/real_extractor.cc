#include "real_extractor.h"

#include <stdexcept>

#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scanner.h"
#include "basic/source_reading.h"

namespace quorvane::testing {

std::string RealExtract(int source_handle, bool comments, MemoryFile& extract,
                        BlockClassifier classifier, Syntax reading) {
  extract.Fill("");
  SourceReading state(SourceInput(source_handle), reading, comments);
  state.Source.Classifier = classifier;
  // As the driver reads a source into a new file: the line ends guessed
  // from the first chunk, and the source read again should a CR come later.
  state.Source.MayGuessLineEnds = true;
  ExtractFile written;
  written.Handle = extract.Duplicate();
  RunLineLoop(state, written);
  if (LineEndsGuessedWrong(state)) {
    DiscardExtract(written);
    extract.Fill("");
    written = ExtractFile();
    written.Handle = extract.Duplicate();
    if (ReadAgain(state) != 0) throw std::runtime_error("the real extractor failed to seek");
    state.Source.Classifier = classifier;
    RunLineLoop(state, written);
  }
  if (CloseExtract(written) != 0 || state.Source.Error != 0) {
    throw std::runtime_error("the real extractor failed to read or write");
  }
  return extract.Contents();
}

std::string RecordsOfItems(int source_handle) {
  SourceReading state(SourceInput(source_handle), Syntax::kDos, true);
  std::string records;
  LineItems items;
  while (NextLogicalLine(state)) {
    ScanItems(state, items);
    for (const LineItem& item : items.Items) {
      const std::string text(state.Line.Text.substr(item.Offset, item.Length));
      records += std::to_string(state.LineNumber) + ": " +
                 (item.Comment ? text : "\"" + text + "\"") + "\r\n";
    }
  }
  if (state.Source.Error != 0) throw std::runtime_error("the real extractor failed to read");
  return records;
}

}  // namespace quorvane::testing
