// The block classifier paths a test can run on this processor, so that a
// test of the fast layer covers both where both are at hand.
#ifndef QUORVANE_TESTS_CLASSIFIER_PATHS_H_
#define QUORVANE_TESTS_CLASSIFIER_PATHS_H_

#include <vector>

#include "text/block_masks.h"

namespace quorvane::testing {

// The portable path always, and the vector path where the processor has it.
inline std::vector<BlockClassifier> BlockClassifiers() {
  std::vector<BlockClassifier> paths = {BlockClassifier::kPortable};
  if (FastestBlockClassifier() == BlockClassifier::kVector)
    paths.push_back(BlockClassifier::kVector);
  return paths;
}

}  // namespace quorvane::testing

#endif  // QUORVANE_TESTS_CLASSIFIER_PATHS_H_
