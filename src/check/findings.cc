#include "check/findings.h"

#include <algorithm>

#include "text/utf8.h"

namespace quorvane {

void SourceFindings::Add(Finding finding) {
  finding.word = *words_.emplace(finding.word).first;
  found.push_back(finding);
}

void SourceFindings::clear() {
  found.clear();
  reported = 0;
  words_.clear();
}

std::size_t CharacterCount(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size(); ++count) {
    char32_t code;
    at += std::max<std::size_t>(Utf8Length(bytes, at, code), 1);
  }
  return count;
}

}  // namespace quorvane
