#include "host/environment.h"

#include <cstdlib>

namespace quorvane {

Text EnvironmentValue(const char* name) {
  const char* const value = std::getenv(name);
  return value == nullptr ? Text() : Text(value);
}

}  // namespace quorvane
