// The bytes the rules of extraction react to, in one place: the scanner,
// the walk over classified lines and the spell check take them from here,
// and the classifier is told here what to mark.
#ifndef QUORVANE_BASIC_MARKERS_H_
#define QUORVANE_BASIC_MARKERS_H_

#include <cstddef>
#include <string_view>

#include "text/block_masks.h"

namespace quorvane {

inline constexpr char kQuoteMark = '"';          // opens and closes a literal
inline constexpr char kApostrophe = '\'';        // starts a comment
inline constexpr std::string_view kRem = "REM";  // starts a comment, in any case
inline constexpr char kContinuation = '_';       // ending a physical line, joins the next

// The rule of continuation: a line, as joined so far, goes on in the next
// physical line when it ends in the mark. (An empty physical line in
// between leaves the mark at the end, and the line goes on past it.)
inline bool IsContinued(std::string_view line) {
  return !line.empty() && line.back() == kContinuation;
}

// The markers as the classifier marks them: the quote and the apostrophe
// in BlockMasks::Bytes at these places, REM as the word, and the
// continuation as the byte before a line end.
inline constexpr std::size_t kQuoteBits = 0;
inline constexpr std::size_t kApostropheBits = 1;

constexpr char LowerLetter(char letter) { return static_cast<char>(letter | 0x20); }

inline constexpr BytePattern kMarkerPattern = {
    {kQuoteMark, kApostrophe},
    {LowerLetter(kRem[0]), LowerLetter(kRem[1]), LowerLetter(kRem[2])},
    kContinuation};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_MARKERS_H_
