/*
 * Judges from word counts whether a source's comments are in another language, and gathers the
 * unknown words that belong to it. ReadAhead takes the comments one by one, and EndReadAhead then
 * sorts the kept ones into two vocabularies, once the program's names can be told. The queries
 * weigh a comment or word against those vocabularies and the totals, so they answer in full only
 * after both.
 */
#include "check/source_language.h"

#include "check/language_rule.h"

namespace quorvane {

namespace {

// The ASCII letters of a word in lower case: its other bytes, as they are,
// may stand for letters of either case.
Text LowerAscii(std::string_view word) {
  Text lowered(word);
  for (char& byte : lowered) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return lowered;
}

bool IsForeignShare(std::size_t words, std::size_t unknown) {
  return words >= kFewestSourceWords && unknown * 100 > words * kForeignSourcePercent;
}

// Only the totals read ahead get the rule for small sources: 11 unknown of 20 pass, as 1100 >
// 1000, and 10 do not.
bool IsForeignAhead(std::size_t words, std::size_t unknown) {
  return IsForeignShare(words, unknown) ||
         (words >= kFewestSmallSourceWords && unknown * 100 > words * kForeignSmallSourcePercent);
}

}  // namespace

bool CommentLanguage::IsForeignSource() const {
  return IsForeignShare(Words, Unknown) || IsForeignAhead(AheadWords, AheadUnknown);
}

bool CommentLanguage::IsShortForeign(std::size_t words, std::size_t unknown) const {
  return IsForeignSource() && words < kFewestForeignWords && unknown * 2 > words;
}

// Takes in the exact half that IsShortForeign leaves out: 1 unknown of 2 passes here only.
bool CommentLanguage::IsShortHalfForeign(std::size_t words, std::size_t unknown) const {
  return IsForeignSource() && words < kFewestForeignWords && unknown > 0 && unknown * 2 >= words;
}

bool CommentLanguage::IsForeignInSource(std::size_t words, std::size_t unknown) const {
  return words >= kFewestForeignWords && unknown * 3 >= words && IsForeignSource();
}

void CommentLanguage::ReadAhead(
    std::size_t words, const std::vector<std::pair<std::string_view, std::string_view>>& unknown,
    std::size_t line) {
  AheadWords += words;
  AheadUnknown += unknown.size();
  for (const auto& word : unknown) {
    Text lowered = LowerAscii(word.first);
    // A failed insert means the word was read before, in this comment or an earlier one.
    if (!Unknowns.insert(lowered).second) Recurring.insert(std::move(lowered));
    ++UnknownRuns[Text(word.second)];
  }
  if (words < kFewestForeignWords || unknown.size() * 3 < words) return;
  Candidate& kept = Candidates.emplace_back();
  kept.Line = line;
  kept.Words = words;
  for (const auto& word : unknown) kept.Unknown.emplace_back(word.first, word.second);
}

void CommentLanguage::EndReadAhead(const std::function<bool(std::string_view run)>& is_name) {
  for (Candidate& kept : Candidates) {
    std::erase_if(kept.Unknown,
                  [&](const std::pair<Text, Text>& word) { return is_name(word.second); });
    // Words still counts the names just erased, so a comment of 6 words left with 1 unknown drops
    // out here.
    if (kept.Unknown.size() * 3 < kept.Words) continue;
    auto& vocabulary =
        IsAnotherLanguage(kept.Words, kept.Unknown.size()) ? Vocabulary : SourceVocabulary;
    for (const auto& word : kept.Unknown) {
      const auto [at, added] = vocabulary.emplace(LowerAscii(word.first), kept.Line);
      // kSeveralLines equals no real line, so IsForeignWord then accepts the word from whichever
      // line asks.
      if (!added && at->second != kept.Line) at->second = kSeveralLines;
    }
  }
  Candidates.clear();
  for (const auto& [run, count] : UnknownRuns) {
    // ReadAhead added each of these to AheadUnknown; clearing the runs below keeps a later call
    // from subtracting them twice.
    if (is_name(run)) AheadUnknown -= count;
  }
  UnknownRuns.clear();
}

bool CommentLanguage::IsForeignWord(std::string_view word, std::size_t line) const {
  if (Vocabulary.empty() && SourceVocabulary.empty()) return false;
  const Text lowered = LowerAscii(word);
  const auto of_another_line = [&](const auto& vocabulary) {
    const auto found = vocabulary.find(lowered);
    return found != vocabulary.end() && found->second != line;
  };
  return of_another_line(Vocabulary) || (IsForeignSource() && of_another_line(SourceVocabulary));
}

bool CommentLanguage::IsRecurringForeign(std::string_view word) const {
  return IsForeignSource() && Recurring.find(LowerAscii(word)) != Recurring.end();
}

}  // namespace quorvane
