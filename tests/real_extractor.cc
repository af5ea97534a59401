#include "real_extractor.h"

#include <stdexcept>

#include "extract/markers.h"
#include "extract/scan_state.h"
#include "extract/line_loop.h"

namespace quorvane::testing {

std::string RealExtract(int source_handle, bool comments, MemoryFile& extract,
                        BlockClassifier classifier) {
  extract.Fill("");
  ScanState state;
  state.Comments = comments;
  state.Source = SourceOf(source_handle, kMarkerPattern);
  state.Source.classifier = classifier;
  state.Extract.handle = extract.Duplicate();
  RunLineLoop(state);
  if (CloseExtract(state.Extract) != 0 || state.Source.error != 0) {
    throw std::runtime_error("the real extractor failed to read or write");
  }
  return extract.Contents();
}

}  // namespace quorvane::testing
