#include "real_extractor.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scanner.h"
#include "basic/source_fetch.h"
#include "basic/source_reading.h"

namespace quorvane::testing {

namespace {

// The buffers of the last reading and extract, lent to the next as the
// driver lends them from one source of a run to the next (bytes of the
// last left in them), which also spares the fuzzer a mapping of each.
struct SpareBuffers {
  ReadBuffer Read;
  std::size_t ReadCapacity = 0;
  std::unique_ptr<char[]> Extract;
};

SpareBuffers& Spares() {
  static SpareBuffers spares;
  return spares;
}

void Lend(SourceStream& source) {
  SpareBuffers& spares = Spares();
  if (spares.ReadCapacity == 0) return;
  source.Buffer = std::move(spares.Read);
  source.Capacity = std::exchange(spares.ReadCapacity, 0);
}

void TakeBack(SourceStream& source) {
  if (source.Capacity == 0 || source.Capacity > 4 * kChunkSize) return;
  SpareBuffers& spares = Spares();
  spares.Read = std::move(source.Buffer);
  spares.ReadCapacity = std::exchange(source.Capacity, 0);
}

}  // namespace

std::string RealExtract(int source_handle, bool comments, MemoryFile& extract,
                        BlockClassifier classifier, Syntax reading) {
  extract.Fill("");
  SourceReading state(SourceInput(source_handle), reading, comments);
  state.Source.Classifier = classifier;
  // As the driver reads a source into a new file: the line ends guessed
  // from the first chunk, and the source read again should a CR come later.
  state.Source.MayGuessLineEnds = true;
  Lend(state.Source);
  ExtractFile written;
  written.Buffer = std::move(Spares().Extract);
  written.Handle = extract.Duplicate();
  RunLineLoop(state, written);
  if (LineEndsGuessedWrong(state)) {
    DiscardExtract(written);
    extract.Fill("");
    std::unique_ptr<char[]> buffer = std::move(written.Buffer);
    written = ExtractFile();
    written.Buffer = std::move(buffer);
    written.Handle = extract.Duplicate();
    if (ReadAgain(state) != 0) throw std::runtime_error("the real extractor failed to seek");
    state.Source.Classifier = classifier;
    RunLineLoop(state, written);
  }
  const int write_error = CloseExtract(written);
  Spares().Extract = std::move(written.Buffer);
  TakeBack(state.Source);
  if (write_error != 0 || state.Source.Error != 0) {
    throw std::runtime_error("the real extractor failed to read or write");
  }
  return extract.Contents();
}

std::string RecordsOfItems(int source_handle) {
  SourceReading state(SourceInput(source_handle), Syntax::kDos, true);
  Lend(state.Source);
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
  const int read_error = state.Source.Error;
  TakeBack(state.Source);
  if (read_error != 0) throw std::runtime_error("the real extractor failed to read");
  return records;
}

}  // namespace quorvane::testing
