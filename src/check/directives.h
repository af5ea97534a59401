// Directives in a source's comments, which steer its check:
//
//   ' quorvane: ignore WORD...   accepts the words everywhere in the source
//   ' quorvane: off              leaves the literals and comments of the
//   ' quorvane: on               lines between the two unchecked
//   ' quorvane: ignore-next-line leaves the literals and comments of the
//                                next logical line unchecked
//
// REM serves as the marker as well. A directive is read whether comments
// are checked or not, and its own words are never checked.
#ifndef QUORVANE_CHECK_DIRECTIVES_H_
#define QUORVANE_CHECK_DIRECTIVES_H_

#include <cstdint>
#include <string_view>

#include "check/accepted_words.h"

namespace quorvane {

enum class DirectiveKind { kNone, kIgnore, kOff, kOn, kIgnoreNextLine, kUnknown };

struct Directive {
  DirectiveKind Kind = DirectiveKind::kNone;
  std::string_view Words;  // for kIgnore: the text after "ignore"
  std::string_view Text;   // the directive as written, from "quorvane:" on
};

// The directive a comment's text, after its marker, is: "quorvane:" in any
// case after blanks, then a word of its own. Anything else is kNone.
Directive ReadDirective(std::string_view comment);

// What the directives of the source read so far have set.
struct DirectiveState {
  AcceptedWords Ignored;
  bool Off = false;
  std::int64_t SkippedLine = 0;  // the logical line ignore-next-line leaves unchecked
  void clear() {
    Ignored.clear();
    Off = false;
    SkippedLine = 0;
  }
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_DIRECTIVES_H_
