// The screen of the fix at a terminal: a finding in its lines, the
// suggestions and the keys, drawn to fit the terminal's width.
#ifndef QUORVANE_APP_FIX_SCREEN_H_
#define QUORVANE_APP_FIX_SCREEN_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "check/characters.h"
#include "host/terminal.h"
#include "text/text.h"

namespace quorvane {

struct FindingScreen {
  std::string_view source;  // the path, as the findings name it
  std::int64_t line = 0;    // of the word, from 1
  // The physical lines around the word, as the source holds them: the one
  // before (none on the first line), the word's, the one after.
  std::string_view before;
  std::string_view word_line;
  std::string_view after;
  bool has_before = false;
  bool has_after = false;
  std::size_t column = 0;  // of the word's first byte, from 1
  std::size_t length = 0;  // of its bytes
  std::vector<Text> suggestions;  // at most nine
  Text message;  // why the last choice was not taken, or empty
  // While a replacement is typed: the question and what is typed so far.
  bool typing = false;
  Text question;
  Text typed;
};

// The whole screen, from its top left corner, in UTF-8 with ANSI
// sequences; source bytes that are not UTF-8 are shown in page.
Text DrawFinding(const FindingScreen& screen, const CodePage& page, TerminalSize size);

// Clears the screen.
Text ClearedScreen();

}  // namespace quorvane

#endif  // QUORVANE_APP_FIX_SCREEN_H_
