// The misspelled words of one source, held until the source has been read
// to its end: a directive may accept a word in lines above it, so no
// finding of a source is final before then.
#ifndef QUORVANE_CHECK_FINDINGS_H_
#define QUORVANE_CHECK_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

// A misspelled word where it stands in its physical line.
struct Finding {
  std::int64_t line = 0;        // from 1
  std::size_t column = 0;       // bytes before the word in the line, plus 1
  std::size_t char_column = 0;  // characters before the word, plus 1 (for SARIF)
  std::size_t chars = 0;        // the word's length in characters (for SARIF)
  std::string_view word;        // in UTF-8, held by SourceFindings
  bool comment = false;         // in a comment rather than a literal
};

struct SourceFindings {
  std::vector<Finding> found;  // in the order of the text
  std::size_t reported = 0;    // how many of them have been handed on
  void Add(Finding finding);
  void clear();

 private:
  std::unordered_set<Text, TextHash, std::equal_to<>> words_;  // the texts found views
};

// The characters of bytes as an editor reading them shows them: a UTF-8
// sequence is one, any other byte one.
std::size_t CharacterCount(std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_FINDINGS_H_
