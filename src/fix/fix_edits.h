// The edits the fix makes: the bytes a correction puts where its word
// stands, refused when they cannot stand there, and the proof that edits
// made together change nothing but words. The fix at a terminal asks it at
// each answer, so that a refusal shows at the key that asked for it, and
// the run asks it again before it writes.
#ifndef QUORVANE_FIX_FIX_EDITS_H_
#define QUORVANE_FIX_FIX_EDITS_H_

#include <string_view>
#include <vector>

#include "basic/basic_rules.h"
#include "basic/text_edits.h"
#include "check/check_source.h"
#include "check/words.h"
#include "text/text.h"

namespace quorvane {

// Sets edit to the edit that puts right, in UTF-8, where word stands, in
// the encoding the word's literal or comment was read in: UTF-8 or the
// splitter's code page, and for one of ASCII alone the source's (UTF-8 when
// source_in_utf8). Returns why it cannot stand there on sight, or an empty
// text.
Text EditFor(const FoundWord& word, std::string_view right, bool source_in_utf8,
             const WordSplitter& splitter, TextEdit& edit);

// Puts edits in the order of the source.
void SortEdits(std::vector<TextEdit>& edits);

// Whether edits, in the order of the source, made to before, give after,
// and after reads as before but for them, the words having been found
// reading as reading does. Sets error to the system's code when that
// cannot be told.
bool EditsHold(std::string_view before, Syntax reading, const std::vector<TextEdit>& edits,
               Text& after, int& error);

}  // namespace quorvane

#endif  // QUORVANE_FIX_FIX_EDITS_H_
