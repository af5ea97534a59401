// The screen of the fix at a terminal: a finding in its lines, the
// suggestions and the keys, drawn to fit the terminal's width.
#ifndef QUORVANE_FIX_FIX_SCREEN_H_
#define QUORVANE_FIX_FIX_SCREEN_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/terminal.h"
#include "text/characters.h"
#include "text/text.h"

namespace quorvane {

struct FindingScreen {
  std::string_view Source;  // the path, as the findings name it
  std::int64_t Line = 0;    // of the word, from 1
  // The physical lines around the word, as the source holds them: the one
  // before (none on the first line), the word's, the one after.
  std::string_view Before;
  std::string_view WordLine;
  std::string_view After;
  bool HasBefore = false;
  bool HasAfter = false;
  std::size_t Column = 0;         // of the word's first byte, from 1
  std::size_t Length = 0;         // of its bytes
  std::vector<Text> Suggestions;  // at most nine
  Text Message;                   // why the last choice was not taken, or empty
  // While a replacement is typed: the question and what is typed so far.
  bool Typing = false;
  Text Question;
  Text Typed;
};

// The whole screen, from its top left corner, in UTF-8 with ANSI
// sequences; source bytes that are not UTF-8 are shown in page.
Text DrawFinding(const FindingScreen& screen, const CodePage& page, TerminalSize size);

// Clears the screen.
Text ClearedScreen();

}  // namespace quorvane

#endif  // QUORVANE_FIX_FIX_SCREEN_H_
