// The process environment, read only where a convention of the system asks
// for it (DICPATH, the folders of the spell check's dictionaries), or where
// the tests choose a way the system would choose otherwise
// (QUORVANE_NAMED_TEMPORARY_FILES).
#ifndef QUORVANE_HOST_ENVIRONMENT_H_
#define QUORVANE_HOST_ENVIRONMENT_H_

#include "text/text.h"

namespace quorvane {

// The variable's value; the empty text when it is not set.
Text EnvironmentValue(const char* name);

}  // namespace quorvane

#endif  // QUORVANE_HOST_ENVIRONMENT_H_
