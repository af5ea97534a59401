// The fix at a terminal: the findings of a source walked one by one, each
// changed, left or added to the words at a key, as aspell's check does.
//
//   1-9      take that suggestion
//   r        type a replacement (Enter takes it, Escape goes back)
//   R        the same, for every later occurrence of the word in the run
//   space, i leave it          I  leave every occurrence in the run
//   a        add it to the project word file, and leave it
//   u        undo the last answer in this source, of any kind
//   x        save this source's changes and stop
//   q        stop without saving this source
#ifndef QUORVANE_FIX_FIX_DIALOGUE_H_
#define QUORVANE_FIX_FIX_DIALOGUE_H_

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/check_source.h"
#include "host/terminal.h"
#include "text/text.h"

namespace quorvane {

// What the dialogue keeps from one source to the next.
struct Dialogue {
  KeyReader Keys;
  std::unordered_map<Text, Text> ReplaceAll;  // R: the word, its replacement
  std::unordered_set<Text> LeaveAll;          // I
  bool Stopped = false;                       // x, q, or the end of input: no source after this one
};

// The findings of one source when its walk ends.
struct WalkResult {
  bool Save = true;      // false after q: the source's changes are dropped
  std::size_t Left = 0;  // findings left on purpose (i, I, a)
};

// Walks the findings of the source whose bytes are source and that the
// findings call path: sets the right word of each one changed, leaves the
// others without one. The rules give the reading and the suggestions
// offered, judge the dictionary, the word lists and the code page, checked
// the source's own accepted words and the program's words.
WalkResult WalkFindings(std::string_view path, std::string_view source,
                        std::vector<FoundWord>& found, const CheckRules& rules, WordJudge& judge,
                        SourceCheck& checked, Dialogue& dialogue);

}  // namespace quorvane

#endif  // QUORVANE_FIX_FIX_DIALOGUE_H_
