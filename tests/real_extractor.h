// The product's reader, line loop and scanner run on one source handle, as
// the driver and the spell check run them, for comparison with the plain
// extractor.
#ifndef QUORVANE_TESTS_REAL_EXTRACTOR_H_
#define QUORVANE_TESTS_REAL_EXTRACTOR_H_

#include <string>

#include "basic/basic_rules.h"
#include "memory_file.h"
#include "text/block_masks.h"

namespace quorvane::testing {

// The extract of the source behind source_handle, written through extract,
// with blocks classified on the given path, comments read as reading says;
// a seekable source is read as the driver reads one into a new file, its
// line ends guessed from its first chunk.
std::string RealExtract(int source_handle, bool comments, MemoryFile& extract,
                        BlockClassifier classifier = FastestBlockClassifier(),
                        Syntax reading = Syntax::kDos);

// The records rebuilt from the items of each logical line, as the spell
// check reads them (NextLogicalLine, then ScanLine), with comments.
std::string RecordsOfItems(int source_handle);

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_REAL_EXTRACTOR_H_
