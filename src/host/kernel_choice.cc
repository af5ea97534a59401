#include "host/kernel_choice.h"

#include "host/environment.h"

namespace quorvane {

BlockClassifier ChosenBlockClassifier() {
  const auto kernel = EnvironmentValue("QUORVANE_KERNEL");
  if (kernel == "portable") return BlockClassifier::kPortable;
  if (kernel == "bytes") return BlockClassifier::kBytes;
  return FastestBlockClassifier();
}

}  // namespace quorvane
