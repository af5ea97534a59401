// The block classifier paths a test can run on this processor, so that a
// test of the fast layer covers each that is at hand.
#ifndef QUORVANE_TESTS_CLASSIFIER_PATHS_H_
#define QUORVANE_TESTS_CLASSIFIER_PATHS_H_

#include <vector>

#include "text/block_masks.h"

namespace quorvane::testing {

// The portable and the byte paths always, and the vector path where the
// processor has it.
inline std::vector<BlockClassifier> BlockClassifiers() {
  std::vector<BlockClassifier> paths = {BlockClassifier::kPortable, BlockClassifier::kBytes};
  if (FastestBlockClassifier() == BlockClassifier::kVector)
    paths.push_back(BlockClassifier::kVector);
  return paths;
}

// The path's name, for a failure's message.
inline const char* PathName(BlockClassifier path) {
  switch (path) {
    case BlockClassifier::kVector:
      return "vector path";
    case BlockClassifier::kPortable:
      return "portable path";
    case BlockClassifier::kBytes:
      return "byte path";
  }
  return "no path";
}

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_CLASSIFIER_PATHS_H_
