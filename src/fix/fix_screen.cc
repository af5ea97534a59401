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
constexpr std::size_t kNarrowest = 20;   // the least room for a line beside its number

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

std::size_t CharacterCount(std::string_view utf8) {
  std::vector<Character> chars;
  DecodeText(utf8, CodePage(), chars);
  return chars.size() - 1;
}

// The items in rows no wider than width, two blanks apart, at most
// max_rows of them.
void AppendRows(const std::vector<Text>& items, std::size_t width, std::size_t max_rows,
                Text& out) {
  std::size_t used = 0;
  std::size_t rows = 0;
  for (const Text& item : items) {
    const std::size_t length = CharacterCount(item);
    if (used > 0 && used + 2 + length > width) {
      out += kLineEnd;
      used = 0;
    }
    if (used == 0 && ++rows > max_rows) return;
    if (used > 0) {
      out += "  ";
      used += 2;
    }
    out += item;
    used += length;
  }
  if (used > 0) out += kLineEnd;
}

const std::vector<Text> kKeys = {
    "i/space ignore",     "I ignore all", "r replace",    "R replace all",
    "a add to the words", "u undo",       "x save, stop", "q stop, unsaved",
};
const std::vector<Text> kShortKeys = {"i/I ignore", "r/R replace", "a add",
                                      "u undo",     "x save",      "q quit"};

// What a screen holds, from the most to the least: a smaller terminal
// gets the first that fits. The source, the line, the word and the
// question are always there; the key help is shortened first.
struct Layout {
  const std::vector<Text>* Keys;  // or none
  bool Blanks;                    // the blank rows between the parts
  bool Context;                   // the lines before and after the word's
  std::size_t SuggestionRows;
};

constexpr std::size_t kAll = Text::npos;

const Layout kLayouts[] = {
    {&kKeys, true, true, kAll},       {&kShortKeys, true, true, kAll},
    {&kShortKeys, false, true, kAll}, {&kShortKeys, false, false, kAll},
    {nullptr, false, false, kAll},
};

// The rows drawn takes in a terminal width wide: a line wider than it
// goes on in the next row.
std::size_t RowsOf(std::string_view drawn, std::size_t width) {
  std::size_t rows = 0;
  std::size_t columns = 0;
  for (std::size_t at = 0; at <= drawn.size(); ++at) {
    if (at == drawn.size() || drawn[at] == '\n') {
      rows += columns == 0 ? 1 : (columns + width - 1) / width;
      columns = 0;
    } else if (drawn[at] == '\x1b') {
      while (at + 1 < drawn.size() &&
             !(drawn[at + 1] >= 0x40 && drawn[at + 1] <= 0x7E && drawn[at + 1] != '['))
        ++at;
      ++at;
    } else if (drawn[at] != '\r' && !IsUtf8Continuation(drawn[at])) {
      ++columns;
    }
  }
  return rows;
}

// The source and the line, its start cut off ("<") when it is wider.
Text HeaderText(const FindingScreen& screen, std::size_t width) {
  const Text header = EscapedName(screen.Source) + ":" + NumberText(screen.Line);
  std::vector<Character> chars;
  DecodeText(header, CodePage(), chars);
  const std::size_t count = chars.size() - 1;
  if (count <= width) return header;
  Text cut(1, '<');
  cut.append(std::string_view(header).substr(chars[count - (width - 1)].Offset));
  return cut;
}

Text Draw(const FindingScreen& screen, const CodePage& page, std::size_t width,
          const Layout& layout) {
  // The lines carry their numbers when that leaves room for some text.
  const bool numbered = width >= kNumberWidth + kNarrowest;
  const std::size_t room = numbered ? width - kNumberWidth : width;
  const auto number = [numbered](std::int64_t line) {
    return numbered ? LineNumberText(line) : Text();
  };
  const std::string_view blank = layout.Blanks ? kLineEnd : "";
  Text out(kHome);
  out += kBold;
  out += HeaderText(screen, width);
  out += kPlain;
  out += kLineEnd;
  out += blank;
  // The word's line is shown from where the word stands a third of the
  // way in, when the whole line does not fit; the lines around it alike.
  const std::size_t word_at = CharacterAt(screen.WordLine, page, screen.Column - 1);
  const bool fits = CharacterAt(screen.WordLine, page, screen.WordLine.size()) <= room;
  const std::size_t first = !fits && word_at > room / 3 ? word_at - room / 3 : 0;
  const std::size_t none = Text::npos;
  if (layout.Context && screen.HasBefore) {
    out += number(screen.Line - 1) + ShownLine(screen.Before, page, first, room, none, none) +
           Text(kLineEnd);
  }
  out += number(screen.Line);
  out += ShownLine(screen.WordLine, page, first, room, screen.Column - 1,
                   screen.Column - 1 + screen.Length);
  out += kLineEnd;
  if (layout.Context && screen.HasAfter) {
    out += number(screen.Line + 1) + ShownLine(screen.After, page, first, room, none, none) +
           Text(kLineEnd);
  }
  out += blank;
  std::vector<Text> numbered_words;
  for (std::size_t i = 0; i < screen.Suggestions.size(); ++i) {
    numbered_words.push_back(NumberText(static_cast<std::int64_t>(i + 1)) + ") " +
                             screen.Suggestions[i]);
  }
  AppendRows(numbered_words, width, layout.SuggestionRows, out);
  if (!numbered_words.empty() && layout.SuggestionRows > 0) out += blank;
  if (layout.Keys != nullptr) {
    AppendRows(*layout.Keys, width, kAll, out);
    out += blank;
  }
  if (!screen.Message.empty()) out += EscapedName(screen.Message) + Text(kLineEnd);
  out += screen.Typing ? screen.Question + screen.Typed : Text("? ");
  return out;
}

}  // namespace

Text ClearedScreen() { return Text(kHome); }

Text DrawFinding(const FindingScreen& screen, const CodePage& page, TerminalSize size) {
  const std::size_t width = std::max<std::size_t>(size.Columns, 1);
  for (const Layout& layout : kLayouts) {
    Text drawn = Draw(screen, page, width, layout);
    if (RowsOf(drawn, width) <= size.Rows) return drawn;
  }
  // As many rows of suggestions as are left.
  Layout fewest = kLayouts[std::size(kLayouts) - 1];
  fewest.SuggestionRows = 0;
  const std::size_t rows = RowsOf(Draw(screen, page, width, fewest), width);
  fewest.SuggestionRows = size.Rows > rows ? size.Rows - rows : 0;
  return Draw(screen, page, width, fewest);
}

}  // namespace quorvane
