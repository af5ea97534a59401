#include "report/findings.h"

#include <algorithm>

#include "text/utf8.h"

namespace quorvane {

std::size_t CharacterCount(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size(); ++count) {
    char32_t code;
    at += std::max<std::size_t>(Utf8Length(bytes, at, code), 1);
  }
  return count;
}

}  // namespace quorvane
