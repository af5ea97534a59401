/*
 * Encodes a correction into an edit, orders edits by place, and proves a set by applying it and
 * checking the result against the original.
 */
#include "fix/fix_edits.h"

#include <algorithm>

namespace quorvane {

Text EditFor(const FoundWord& word, std::string_view right, bool source_in_utf8,
             const WordSplitter& splitter, TextEdit& edit) {
  // Filled before the checks, so a refused edit is set too: callers go by the returned text.
  edit = {word.Line, word.Column, word.Length, Text()};
  const bool in_utf8 = WritesInUtf8(word.Encoding, source_in_utf8);
  if (!EncodeForSource(right, in_utf8, splitter.Page, edit.Bytes)) {
    return CodePageRefusal(right, splitter.Page, splitter.PageName);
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
  // Failing here leaves error at 0, which lets ProveEdits try the edits one by one instead of
  // reporting a system failure.
  if (!ApplyEdits(before, reading, edits, after)) return false;
  error = VerifyEdits(before, after, reading, edits, same);
  return error == 0 && same;
}

}  // namespace quorvane
