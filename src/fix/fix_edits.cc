#include "fix/fix_edits.h"

#include <algorithm>
#include <cstdio>

#include "text/utf8.h"

namespace quorvane {

namespace {

// The first character of word that page has no byte for.
char32_t MissingCharacter(std::string_view word, const CodePage& page) {
  for (std::size_t at = 0; at < word.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8Length(word, at, code);
    if (length == 0) return 0xFFFD;  // not UTF-8: no character of any page
    at += length;
    if (code >= 0x80 &&
        std::find(page.Codes.begin() + 0x80, page.Codes.end(), code) == page.Codes.end()) {
      return code;
    }
  }
  return 0;
}

// 'c' (U+2013) is not in PAGE
Text MissingText(char32_t code, std::string_view page_name) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  Text text = "'";
  AppendUtf8(code, text);
  text += "' (";
  text += number;
  text += ") is not in ";
  text += page_name.empty() ? std::string_view("the source's code page") : page_name;
  return text;
}

}  // namespace

Text EditFor(const FoundWord& word, std::string_view right, bool source_in_utf8,
             const WordSplitter& splitter, TextEdit& edit) {
  edit = {word.Line, word.Column, word.Length, Text()};
  const bool in_utf8 = WritesInUtf8(word.Encoding, source_in_utf8);
  if (!EncodeForSource(right, in_utf8, splitter.Page, edit.Bytes)) {
    const char32_t missing = MissingCharacter(right, splitter.Page);
    return missing == 0 ? Text(RefusalText(EditRefusal::kCodePage))
                        : MissingText(missing, splitter.PageName);
  }
  const EditRefusal refusal = RefuseOnSight(edit.Bytes, word.Comment);
  return refusal == EditRefusal::kNone ? Text() : Text(RefusalText(refusal));
}

void SortEdits(std::vector<TextEdit>& edits) {
  std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
  });
}

bool EditsHold(std::string_view before, Syntax reading, const std::vector<TextEdit>& edits,
               Text& after, int& error) {
  bool same = false;
  error = 0;
  if (!ApplyEdits(before, reading, edits, after)) return false;
  error = VerifyEdits(before, after, reading, edits, same);
  return error == 0 && same;
}

}  // namespace quorvane
