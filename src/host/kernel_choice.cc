#include "host/kernel_choice.h"

#include "host/environment.h"

namespace quorvane {

BlockClassifier ChosenBlockClassifier() {
  if (EnvironmentValue("QUORVANE_KERNEL") == "portable") return BlockClassifier::kPortable;
  return FastestBlockClassifier();
}

}  // namespace quorvane
