// Which path of the byte kernels a run takes.
#ifndef QUORVANE_HOST_KERNEL_CHOICE_H_
#define QUORVANE_HOST_KERNEL_CHOICE_H_

#include "text/block_masks.h"

namespace quorvane {

// The fastest path the processor offers, unless the environment holds
// QUORVANE_KERNEL=portable or QUORVANE_KERNEL=bytes: then the portable path
// or the byte-by-byte one, so that the tests can run the whole tool on each
// on a machine where the vector path would be taken. Any other value
// changes nothing.
BlockClassifier ChosenBlockClassifier();

}  // namespace quorvane

#endif  // QUORVANE_HOST_KERNEL_CHOICE_H_
