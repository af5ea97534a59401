#include "fix/fix_screen.h"

#include <algorithm>

#include "text/quoted_name.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kHome = "\x1b[H\x1b[J";  // to the top left, and clear below
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kReverse = "\x1b[7m";
constexpr std::string_view kPlain = "\x1b[0m";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kNumberWidth = 7;  // "  1234 " before each line shown
constexpr std::size_t kNarrowest = 20;   // drawn as if the terminal were this wide at least

// Whether the terminal would act on the character rather than show it: a
// C0 or C1 control, or one that turns the direction of the text around.
bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
         code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// What stands on the screen for a character: a control character is no
// character to show (a tab a blank, others a dot), an undefined byte a "?".
void AppendShown(char32_t code, Text& out) {
  if (code == '\t') {
    out += ' ';
  } else if (IsControl(code)) {
    out += '.';
  } else if (code == kNoCharacter) {
    out += '?';
  } else {
    AppendUtf8(code, out);
  }
}

// The characters of line from the one at first on, as many as fit in room,
// the bytes of the word from begin to end highlighted. "<" and ">" stand
// for what is cut off.
Text ShownLine(std::string_view line, const CodePage& page, std::size_t first, std::size_t room,
               std::size_t begin, std::size_t end) {
  std::vector<Character> chars;
  DecodeText(line, page, chars);
  const std::size_t count = chars.size() - 1;
  Text out;
  for (std::size_t i = first; i < count && i - first < room; ++i) {
    const bool cut_before = i == first && first > 0;
    const bool cut_after = i - first == room - 1 && i + 1 < count;
    const std::size_t at = chars[i].Offset;
    if (at == begin && end > begin) out += kReverse;
    if (cut_before) {
      out += '<';
    } else if (cut_after) {
      out += '>';
    } else {
      AppendShown(chars[i].Code, out);
    }
    if (chars[i + 1].Offset == end && end > begin) out += kPlain;
  }
  return out;
}

// The character index of the byte at offset of line.
std::size_t CharacterAt(std::string_view line, const CodePage& page, std::size_t offset) {
  std::vector<Character> chars;
  DecodeText(line, page, chars);
  std::size_t index = 0;
  while (index + 1 < chars.size() && chars[index + 1].Offset <= offset) ++index;
  return index;
}

Text LineNumberText(std::int64_t number) {
  Text text = NumberText(number);
  return Text(kNumberWidth - 1 - std::min(text.size(), kNumberWidth - 1), ' ') + text + " ";
}

// The items in rows no wider than width, two blanks apart.
void AppendRows(const std::vector<Text>& items, std::size_t width, Text& out) {
  std::size_t used = 0;
  for (const Text& item : items) {
    std::vector<Character> chars;
    DecodeText(item, CodePage(), chars);
    const std::size_t length = chars.size() - 1;
    if (used > 0 && used + 2 + length > width) {
      out += kLineEnd;
      used = 0;
    }
    if (used > 0) {
      out += "  ";
      used += 2;
    }
    out += item;
    used += length;
  }
  if (used > 0) out += kLineEnd;
}

const char* const kKeys[] = {
    "i/space ignore",     "I ignore all", "r replace",    "R replace all",
    "a add to the words", "u undo",       "x save, stop", "q stop, unsaved",
};

}  // namespace

Text ClearedScreen() { return Text(kHome); }

Text DrawFinding(const FindingScreen& screen, const CodePage& page, TerminalSize size) {
  const std::size_t width = std::max(size.Columns, kNarrowest);
  const std::size_t room = width - kNumberWidth;
  Text out(kHome);
  out += kBold;
  out += EscapedName(screen.Source);
  out += ':';
  out += NumberText(screen.Line);
  out += kPlain;
  out += kLineEnd;
  out += kLineEnd;
  // The word's line is shown from where the word stands a third of the
  // way in, when the whole line does not fit; the lines around it alike.
  const std::size_t word_at = CharacterAt(screen.WordLine, page, screen.Column - 1);
  const bool fits = CharacterAt(screen.WordLine, page, screen.WordLine.size()) <= room;
  const std::size_t first = !fits && word_at > room / 3 ? word_at - room / 3 : 0;
  const bool context = size.Rows >= 12;
  const std::size_t none = Text::npos;
  if (context && screen.HasBefore) {
    out += LineNumberText(screen.Line - 1) +
           ShownLine(screen.Before, page, first, room, none, none) + Text(kLineEnd);
  }
  out += LineNumberText(screen.Line);
  out += ShownLine(screen.WordLine, page, first, room, screen.Column - 1,
                   screen.Column - 1 + screen.Length);
  out += kLineEnd;
  if (context && screen.HasAfter) {
    out += LineNumberText(screen.Line + 1) +
           ShownLine(screen.After, page, first, room, none, none) + Text(kLineEnd);
  }
  out += kLineEnd;
  std::vector<Text> numbered;
  for (std::size_t i = 0; i < screen.Suggestions.size(); ++i) {
    numbered.push_back(NumberText(static_cast<std::int64_t>(i + 1)) + ") " + screen.Suggestions[i]);
  }
  AppendRows(numbered, width, out);
  if (!numbered.empty()) out += kLineEnd;
  AppendRows(std::vector<Text>(std::begin(kKeys), std::end(kKeys)), width, out);
  out += kLineEnd;
  if (!screen.Message.empty()) out += EscapedName(screen.Message) + Text(kLineEnd);
  out += screen.Typing ? screen.Question + screen.Typed : Text("? ");
  return out;
}

}  // namespace quorvane
