// A misspelled word where it stands, as the reports write it.
#ifndef QUORVANE_REPORT_FINDINGS_H_
#define QUORVANE_REPORT_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvane {

struct Finding {
  std::int64_t Line = 0;       // its physical line, from 1
  std::size_t Column = 0;      // bytes before the word in the line, plus 1
  std::size_t CharColumn = 0;  // characters before the word, plus 1 (for SARIF)
  std::size_t Chars = 0;       // the word's length in characters (for SARIF)
  std::string_view Word;       // in UTF-8
  bool Comment = false;        // in a comment rather than a literal
  // For the SARIF log's fingerprint, which edits elsewhere in the source
  // leave as it is: the text the word stands in, and its count of the
  // word's findings in the source so far.
  std::string_view Context;
  std::size_t Occurrence = 0;
  // Whether a replacement may be offered: not for a word that stands in
  // two places, hyphenated across two literals.
  bool Replaceable = true;
};

// The characters of bytes as an editor reading them shows them: a UTF-8
// sequence is one, any other byte one.
std::size_t CharacterCount(std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_REPORT_FINDINGS_H_
