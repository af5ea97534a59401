// Which path of the byte kernels a run takes.
#ifndef QUORVANE_HOST_KERNEL_CHOICE_H_
#define QUORVANE_HOST_KERNEL_CHOICE_H_

#include "text/block_masks.h"

namespace quorvane {

// The fastest path the processor offers, unless the environment holds
// QUORVANE_KERNEL=portable: then the portable one, so that the tests can
// run the whole tool on it on a machine where the vector path would be
// taken. Any other value changes nothing.
BlockClassifier ChosenBlockClassifier();

}  // namespace quorvane

#endif  // QUORVANE_HOST_KERNEL_CHOICE_H_
