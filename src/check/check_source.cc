#include "check/check_source.h"

#include <algorithm>

#include "basic/line_loop.h"
#include "basic/markers.h"
#include "basic/scanner.h"
#include "check/commented_code.h"
#include "check/credits.h"
#include "check/english_letters.h"
#include "check/hyphened_literals.h"
#include "check/known_words.h"
#include "check/language_rule.h"
#include "check/misspellings.h"
#include "check/not_prose.h"
#include "check/own_words.h"
#include "check/prefixed_words.h"
#include "check/sentence_names.h"
#include "check/source_report.h"
#include "check/syllables.h"
#include "check/text_art.h"
#include "host/console.h"
#include "report/findings.h"
#include "text/quoted_name.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

// The parts of the check a line's check uses: all but the run's settings.
struct LineCheck {
  const CheckRules& Rules;
  WordJudge& Judge;
  SourceCheck& Source;
  FindingSink& Sink;
};

// The bytes of word, at offset of the line: its UTF-8 text, or one byte a
// character when it was read in the code page.
std::size_t SourceLength(const SourceReading& scan, std::size_t offset, const Word& word) {
  if (scan.Line.Text.substr(offset, word.Text.size()) == word.Text) return word.Text.size();
  return CountUtf8Characters(word.Text);
}

void AddFound(SourceReading& scan, LineCheck& check, std::size_t offset, const Word& word,
              bool comment, Text right) {
  const PhysicalPlace place = PlaceInSource(scan, offset);
  check.Sink.Corrected.push_back({place.Line, place.Column, SourceLength(scan, offset, word),
                                  comment, check.Source.ItemEncoding, Text(word.Text),
                                  std::move(right)});
}

bool TakeCorrection(SourceReading& scan, LineCheck& check, std::size_t offset, const Word& word,
                    bool comment) {
  Text right;
  const FindingSink& sink = check.Sink;
  if (sink.Corrections == nullptr || !FindCorrection(*sink.Corrections, word.Text, right))
    return false;
  AddFound(scan, check, offset, word, comment, std::move(right));
  return true;
}

void ReportWord(SourceReading& scan, LineCheck& check, std::size_t offset, const Word& word,
                bool comment);

// Reports a word of the correction list whose line holds a comma, with the
// line's words, and returns whether it was one: such a line is never
// applied, and the word is a finding whatever the dictionary says.
bool ReportUnsure(SourceReading& scan, LineCheck& check, std::size_t offset, const Word& word,
                  bool comment) {
  FindingSink& sink = check.Sink;
  if (sink.Corrections == nullptr || sink.CollectMisspelled) return false;
  const std::vector<Text>* rights = FindUnsure(*sink.Corrections, word.Text);
  if (rights == nullptr) return false;
  sink.ListedRights = rights;
  ReportWord(scan, check, offset, word, comment);
  sink.ListedRights = nullptr;
  return true;
}

// Whether a word is no finding as a name of the program or two known
// words. The second question costs the most, so it comes last, and is
// asked once a run for each word.
bool IsKnownToTheProgram(const CheckRules& rules, SourceCheck& source, WordJudge& judge,
                         const Word& word) {
  if (rules.Filters.Names && (IsProgramName(source.Program.Names, word.Run) ||
                              IsProgramName(source.Program.NameParts, word.Run)))
    return true;
  if (!rules.Filters.Compounds) return false;
  const auto asked = judge.Answers.Compounds.find(word.Text);
  if (asked != judge.Answers.Compounds.end()) return asked->second;
  const bool compound = IsCompound(word.Text, *judge.Dictionary, judge.Accepted) ||
                        IsPluralInCapitals(word.Text, *judge.Dictionary, judge.Accepted);
  judge.Answers.Compounds.emplace(word.Text, compound);
  return compound;
}

// Whether a word is a syllable of a known word written in syllables, or a
// prefix written with a hyphen.
bool IsSyllable(const CheckRules& rules, const WordJudge& judge, const SourceCheck& source,
                std::string_view text, const Word& word) {
  if (!rules.Filters.Compounds) return false;
  Text whole;
  const bool joined = JoinSyllables(text, word, whole);
  return (joined && (judge.Dictionary->Knows(whole) || IsAccepted(judge, source, whole))) ||
         IsHyphenedPrefix(text, word);
}

bool IsCodeWordInProse(WordJudge& judge, const CheckRules& rules, const std::vector<Word>& words,
                       std::size_t i, std::size_t code);

// Whether word is a surname of Mc or Mac and a known name (McArthur, as
// Arthur): the whole is checked first, so McDonlad is reported whole.
bool IsKnownSurname(WordJudge& judge, std::string_view word) {
  const std::size_t prefix = word.starts_with("Mc") ? 2 : word.starts_with("Mac") ? 3 : 0;
  if (prefix == 0 || word.size() < prefix + 2 || word[prefix] < 'A' || word[prefix] > 'Z')
    return false;
  return judge.Dictionary->Knows(word.substr(prefix));
}

// Whether word is a part of a mixed-case run that, read whole in capitals,
// is a known word: DIMension is DIMENSION, LOOPing LOOPING, a word one
// letter or a few of which are capitals for emphasis, not two words.
bool IsPartOfAKnownWhole(WordJudge& judge, const Word& word) {
  if (word.Run.size() <= word.Text.size()) return false;
  Text& whole = judge.Lowered;
  whole.assign(word.Run);
  for (char& byte : whole)
    byte = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte);
  return judge.Dictionary->Knows(whole);
}

// Whether the word at offset of the line, in text, may be misspelled; a
// word of the correction list is taken here. in_prose and code: the index
// of word in the source's Words, for asking whether it is a word of code in
// a sentence of prose, and the bytes of code before it.
bool MayBeMisspelled(SourceReading& scan, LineCheck& check, std::size_t offset,
                     std::string_view text, const Word& word, bool comment, bool art,
                     std::size_t in_prose = std::string_view::npos, std::size_t code = 0) {
  if (TakeCorrection(scan, check, offset, word, comment)) return false;
  if (ReportUnsure(scan, check, offset, word, comment)) return false;
  if (check.Judge.Dictionary->Knows(word.Text)) {
    if (check.Judge.Languages.Counts())
      check.Judge.Languages.CountWord(check.Judge.Dictionary->KnownBy(word.Text));
    return false;
  }
  if (IsPartOfAKnownWhole(check.Judge, word) || IsKnownSurname(check.Judge, word.Text))
    return false;
  if (IsAccepted(check.Judge, check.Source, word.Text) &&
      (in_prose == std::string_view::npos ||
       !IsCodeWordInProse(check.Judge, check.Rules, check.Source.Words, in_prose, code))) {
    return false;
  }
  return !IsNoProse(check.Rules, text, word, art) &&
         !IsSyllable(check.Rules, check.Judge, check.Source, text, word) &&
         !IsKnownToTheProgram(check.Rules, check.Source, check.Judge, word);
}

void ReportWord(SourceReading& scan, LineCheck& check, std::size_t offset, const Word& word,
                bool comment) {
  if (check.Sink.CollectMisspelled) {
    ++check.Sink.Misspelled;
    AddFound(scan, check, offset, word, comment, Text());
    return;
  }
  const PhysicalPlace place = PlaceInSource(scan, offset);
  Finding finding{place.Line, place.Column, 0, 0, word.Text, comment, {}, 0, true};
  if (check.Rules.Format == ReportFormat::kSarif) {  // the only format that counts characters
    const std::string_view before =
        scan.Line.Text.substr(offset - (place.Column - 1), place.Column - 1);
    // In the characters of the source's encoding: in a code page, a byte each.
    const bool utf8 = check.Source.InUtf8;
    finding.CharColumn = (utf8 ? CharacterCount(before) : before.size()) + 1;
    finding.Chars = utf8 ? CharacterCount(word.Text) : SourceLength(scan, offset, word);
    finding.Context = check.Source.ReportedText;
    auto& uses = check.Source.Reported;
    auto used = uses.find(word.Text);
    if (used == uses.end()) used = uses.emplace(word.Text, 0).first;
    finding.Occurrence = ++used->second;
  }
  ReportFinding(check.Rules, check.Judge, check.Source, check.Sink, finding);
}

// Whether one edit makes word a known word, asked once a run: the words
// asked about come again and again.
bool MayBeATypo(WordJudge& judge, std::string_view word) {
  const auto asked = judge.Answers.OneEditWords.find(word);
  if (asked != judge.Answers.OneEditWords.end()) return asked->second;
  const bool typo = IsOneEditFromAWord(word, *judge.Dictionary);
  judge.Answers.OneEditWords.emplace(word, typo);
  return typo;
}

// Whether one edit makes word a known name, asked once a run.
bool MayBeANameMistyped(WordJudge& judge, std::string_view word) {
  const auto asked = judge.Answers.OneEditNames.find(word);
  if (asked != judge.Answers.OneEditNames.end()) return asked->second;
  const bool typo = IsOneEditFromAName(word, *judge.Dictionary);
  judge.Answers.OneEditNames.emplace(word, typo);
  return typo;
}

// Whether the source has written word, unknown, often enough to mean it,
// and no one edit makes it a known word.
bool IsTheProgramsOwnWord(const CheckRules& rules, SourceCheck& source, WordJudge& judge,
                          std::string_view word) {
  if (!rules.Filters.Names) return false;
  auto found = source.UnknownUses.find(word);
  if (found == source.UnknownUses.end()) found = source.UnknownUses.emplace(word, 0).first;
  return ++found->second >= kOwnWordUse && !MayBeATypo(judge, word);
}

// Reports the Unknown of the Words of a text at offset begin of the line;
// with only_typos those alone that one edit makes known words.
// Whether an unknown word of a short comment is of the source's other
// language: of its vocabulary, or one its comments use again.
bool IsOfTheSourcesLanguage(const SourceCheck& source, std::string_view word, std::size_t line) {
  return source.SourceComments.IsForeignWord(word, line) ||
         source.SourceComments.IsRecurringForeign(word);
}

// Whether no edit of a typo makes word a known word or name, or a name of
// the program; the first is asked once a run.
bool IsFarFromEveryWord(WordJudge& judge, SourceCheck& source, std::string_view word) {
  auto far = judge.Answers.FarWords.find(word);
  if (far == judge.Answers.FarWords.end()) {
    // OpenGL too, which no edit in lower case or capitalised finds.
    const bool none = !IsOneEditFromAWordInAnyCase(word, *judge.Dictionary) &&
                      !IsTwoVowelsFromAWord(word, *judge.Dictionary);
    far = judge.Answers.FarWords.emplace(word, none).first;
  }
  return far->second && !IsOneEditFromAProgramName(source.Program.Names, word);
}

// Whether word, found in text, is a name inside a sentence: capitalised
// there, and no edit of a typo makes it a known word or name, or a name of
// the program.
bool IsNameInSentence(const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                      std::string_view text, const Word& word) {
  return rules.Filters.Capitalised && IsCapitalisedInSentence(text, word) &&
         IsFarFromEveryWord(judge, source, word.Text);
}

// Whether word is a prefix and a known word, and no typo of one.
bool IsMadeWithAPrefix(const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                       std::string_view word) {
  return rules.Filters.Prefixes && IsPrefixedWord(word, *judge.Dictionary) &&
         IsFarFromEveryWord(judge, source, word);
}

// Whether word is no English word, by its letters, and no typo of one by
// an edit or two. A word of another language stands among other words; a
// text of one word alone is a token the other filters judge.
bool IsNotEnglish(const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                  std::string_view word) {
  if (!rules.Filters.Letters || !HasLettersEnglishDoesNotJoin(word) ||
      !IsFarFromEveryWord(judge, source, word))
    return false;
  auto far = judge.Answers.FarerWords.find(word);
  if (far == judge.Answers.FarerWords.end())
    far =
        judge.Answers.FarerWords.emplace(word, !IsTwoEditsFromAWord(word, *judge.Dictionary)).first;
  return far->second;
}

enum class LetterCase { kLower, kCapitals, kCapitalised, kMixed };
LetterCase CaseOf(std::string_view word);

// Whether a misspelling's edit makes word a known word, asked once a run.
bool MayBeMisspelt(WordJudge& judge, std::string_view word) {
  auto asked = judge.Answers.Misspellings.find(word);
  if (asked == judge.Answers.Misspellings.end())
    asked = judge.Answers.Misspellings.emplace(word, IsMisspellingOfAWord(word, *judge.Dictionary))
                .first;
  return asked->second;
}

// Whether word, capitalised, is written alike in two texts of the source
// or more, and no misspelling's edit makes it a known word: a misspelling
// comes back (Gaurd, Recieved), and is reported each time.
bool IsRepeatedInSource(const CheckRules& rules, WordJudge& judge, const SourceCheck& source,
                        std::string_view word) {
  return rules.Filters.Repeated &&
         CaseOf(word.substr(0, word.find('\''))) == LetterCase::kCapitalised &&
         IsRepeatedName(source.Repeated, word) && !MayBeMisspelt(judge, word);
}

void ReportUnknownWords(SourceReading& scan, LineCheck& check, std::size_t begin, bool comment,
                        bool only_typos) {
  for (const std::size_t i : check.Source.Unknown) {
    const Word& word = check.Source.Words[i];
    if (only_typos ? !MayBeATypo(check.Judge, word.Text) ||
                         IsOfTheSourcesLanguage(check.Source, word.Text, scan.LineNumber)
                   : IsTheProgramsOwnWord(check.Rules, check.Source, check.Judge, word.Text) ||
                         IsNameInSentence(check.Rules, check.Judge, check.Source,
                                          check.Source.ReportedText, word) ||
                         IsRepeatedInSource(check.Rules, check.Judge, check.Source, word.Text) ||
                         (check.Source.Words.size() > 1 &&
                          IsNotEnglish(check.Rules, check.Judge, check.Source, word.Text)) ||
                         IsMadeWithAPrefix(check.Rules, check.Judge, check.Source, word.Text))
      continue;
    ReportWord(scan, check, begin + word.Offset, word, comment);
  }
}

// The parts of text the ignore-patterns of the settings match, into
// the source's IgnoredParts.
void FindIgnoredParts(const CheckRules& rules, SourceCheck& source, std::string_view text) {
  auto& ignored = source.IgnoredParts;
  ignored.clear();
  if (rules.Applied.IgnorePatterns == nullptr) return;
  for (const std::regex& pattern : *rules.Applied.IgnorePatterns) {
    for (std::cregex_iterator match(text.data(), text.data() + text.size(), pattern), end;
         match != end; ++match) {
      if (match->length(0) == 0) continue;
      const auto from = static_cast<std::size_t>(match->position(0));
      ignored.emplace_back(from, from + static_cast<std::size_t>(match->length(0)));
    }
  }
}

// Whether a word of the text stands in a part an ignore-pattern matched.
bool IsInIgnoredPart(const SourceCheck& source, const Word& word) {
  for (const auto& [from, to] : source.IgnoredParts) {
    if (word.Offset >= from && word.Offset < to) return true;
  }
  return false;
}

bool IsInSpans(const std::vector<TextSpan>& spans, std::size_t offset) {
  return std::any_of(spans.begin(), spans.end(), [&](const TextSpan& span) {
    return offset >= span.first && offset < span.second;
  });
}

// Whether word is one of BASIC's keywords or the computing words, which
// the keywords filter accepts, and no word of the dictionary.
bool IsCodeWord(WordJudge& judge, std::string_view word) {
  if (judge.CodeWords.empty()) return false;
  Text& lowered = judge.Lowered;
  lowered.assign(word);
  for (char& byte : lowered)
    byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
  return judge.CodeWords.contains(lowered) && !judge.Dictionary->Knows(word);
}

LetterCase CaseOf(std::string_view word) {
  const auto lower = [](char byte) { return byte >= 'a' && byte <= 'z'; };
  const auto upper = [](char byte) { return byte >= 'A' && byte <= 'Z'; };
  if (std::all_of(word.begin(), word.end(), lower)) return LetterCase::kLower;
  if (std::none_of(word.begin(), word.end(), lower)) return LetterCase::kCapitals;
  if (!word.empty() && upper(word[0]) && std::all_of(word.begin() + 1, word.end(), lower)) {
    return LetterCase::kCapitalised;
  }
  return LetterCase::kMixed;
}

// The keys of a PC's keyboard that the computing words name, as their caps
// and manuals write them: a key's name stays one in prose ("Esc aborts").
constexpr std::string_view kKeyNames[] = {"alt",   "bksp",     "capslock", "ctrl",  "del",
                                          "esc",   "ins",      "numlock",  "pgdn",  "pgup",
                                          "prtsc", "pagedown", "pageup",   "sysrq", "scrolllock"};

bool IsKeyName(std::string_view word) {
  return std::any_of(std::begin(kKeyNames), std::end(kKeyNames), [&](std::string_view key) {
    return key.size() == word.size() && std::equal(word.begin(), word.end(), key.begin(),
                                                   [](char a, char b) { return (a | 0x20) == b; });
  });
}

// Whether the i-th of words, a keyword or a computing word the keywords
// filter accepts, stands in a sentence of prose, and so is checked as a
// word: the words beside it (both, or the one after it when it starts the
// text, capitalised) are words of the dictionary and none of those,
// written in its case (a keyword in capitals among words in lower case is
// code named in prose), and one letter more makes it a known word ("into a
// strig and", "Sav work?").
bool IsCodeWordInProse(WordJudge& judge, const CheckRules& rules, const std::vector<Word>& words,
                       std::size_t i, std::size_t code) {
  if (!rules.Filters.Keywords || words[i].Offset < code || !IsCodeWord(judge, words[i].Text) ||
      IsKeyName(words[i].Text))
    return false;
  const LetterCase letter_case = CaseOf(words[i].Text);
  const bool first = i == 0 || words[i - 1].Offset < code;
  // Capitalised, it starts the text ("Sav work?"); inside it, it names
  // something ("the next Gui version").
  if (letter_case == LetterCase::kMixed || (letter_case == LetterCase::kCapitalised && !first))
    return false;
  std::size_t beside = 0;
  for (const std::size_t k : {i - 1, i + 1}) {
    if (k >= words.size() || words[k].Offset < code) continue;
    const std::string_view neighbour = words[k].Text;
    const LetterCase neighbour_case = CaseOf(neighbour);
    const bool same_case =
        neighbour_case == letter_case ||
        (letter_case == LetterCase::kCapitalised && neighbour_case == LetterCase::kLower);
    if (!judge.Dictionary->Knows(neighbour) || IsCodeWord(judge, neighbour) || !same_case)
      return false;
    ++beside;
  }
  // Inside a sentence both words beside it are prose; at its start the one
  // after it.
  const bool in_sentence =
      beside == 2 || (first && beside == 1 && letter_case == LetterCase::kCapitalised);
  if (!in_sentence) return false;
  // Asked once a run: a keyword in prose comes again and again.
  const auto asked = judge.Answers.LetterShortWords.find(words[i].Text);
  if (asked != judge.Answers.LetterShortWords.end()) return asked->second;
  const bool short_of_a_word = IsOneLetterShortOfAWord(words[i].Text, *judge.Dictionary);
  judge.Answers.LetterShortWords.emplace(words[i].Text, short_of_a_word);
  return short_of_a_word;
}

// Whether a literal of a program that has a PLAY or DRAW statement reads
// as a command string of it.
bool IsCommandString(const CheckRules& rules, const SourceCheck& source, std::string_view text) {
  return rules.Filters.Roles &&
         ((source.Roles.Plays && IsMusic(text)) || (source.Roles.Draws && IsDrawing(text)));
}

// Whether the unknown words of the text are all words of the source's
// other language: of its vocabulary, or, in a short comment, words its
// comments use again.
bool AreForeignWords(const SourceCheck& source, bool short_comment, std::size_t line) {
  return !source.Unknown.empty() &&
         std::all_of(source.Unknown.begin(), source.Unknown.end(), [&](std::size_t i) {
           const std::string_view word = source.Words[i].Text;
           return short_comment ? IsOfTheSourcesLanguage(source, word, line)
                                : source.SourceComments.IsForeignWord(word, line);
         });
}

// The occurrence of word among the source's SARIF findings so far.
std::size_t NextOccurrence(SourceCheck& source, std::string_view word) {
  auto used = source.Reported.find(word);
  if (used == source.Reported.end()) used = source.Reported.emplace(word, 0).first;
  return ++used->second;
}

// Reports word at the held head's place; replaceable says whether it stands
// there whole.
void ReportAtHead(LineCheck& check, std::string_view word, bool replaceable) {
  const HyphenedHead& head = check.Source.Head;
  if (check.Sink.CollectMisspelled) {
    ++check.Sink.Misspelled;
    check.Sink.Corrected.push_back({head.Line, head.Column, head.Letters.size(), false,
                                    head.Encoding, Text(word), Text(), !replaceable});
    return;
  }
  Finding finding{head.Line, head.Column, 0, 0, word, false, {}, 0, replaceable};
  if (check.Rules.Format == ReportFormat::kSarif) {
    finding.CharColumn = head.CharColumn;
    finding.Chars = head.Letters.size();
    finding.Context = head.Context;
    finding.Occurrence = NextOccurrence(check.Source, word);
  }
  ReportFinding(check.Rules, check.Judge, check.Source, check.Sink, finding);
}

// Reports the held head alone, when no literal continued it.
void FlushHead(LineCheck& check) {
  HyphenedHead& head = check.Source.Head;
  if (head.Letters.empty()) return;
  if (head.Misspelled) ReportAtHead(check, head.Letters, true);
  head.Letters.clear();
  head.Joins = false;
}

// Holds the word that text, a literal at offset begin of the line, ends in
// before "-", taking it out of the words to report now.
void HoldHead(SourceReading& scan, LineCheck& check, std::size_t begin, std::string_view text) {
  const std::size_t start = HyphenedEnd(text);
  if (start == std::string_view::npos || check.Source.CutItem || check.Sink.Corrections != nullptr)
    return;
  HyphenedHead& head = check.Source.Head;
  const std::vector<Word>& words = check.Source.Words;
  const bool last_is_head = !words.empty() && words.back().Offset == start &&
                            words.back().Text.size() == text.size() - 1 - start;
  if (!words.empty() && words.back().Offset >= start && !last_is_head)
    return;  // a part of a mixed-case run, or a word read otherwise
  head.Letters.assign(text.substr(start, text.size() - 1 - start));
  head.Misspelled = last_is_head && !check.Source.Unknown.empty() &&
                    check.Source.Unknown.back() == words.size() - 1;
  if (head.Misspelled) check.Source.Unknown.pop_back();
  const PhysicalPlace place = PlaceInSource(scan, begin + start);
  head.Line = place.Line;
  head.Column = place.Column;
  head.CharColumn =
      CharacterCount(scan.Line.Text.substr(begin + start - (place.Column - 1), place.Column - 1)) +
      1;
  head.Context.assign(text);
  head.Encoding = check.Source.ItemEncoding;
  head.LogicalLine = scan.LineNumber;
  head.Item = check.Source.Line.ItemsBefore + check.Source.NextItem;
  head.End = begin + text.size();
  head.Joins = false;
}

// Whether the known words, the lists or the program know word, joined
// from two literals.
bool IsKnownJoined(LineCheck& check, std::string_view word) {
  WordJudge& judge = check.Judge;
  Text& capitals = judge.Lowered;
  capitals.assign(word);
  for (char& byte : capitals)
    byte = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte);
  if (judge.Dictionary->Knows(word) || judge.Dictionary->Knows(capitals) ||
      IsAccepted(judge, check.Source, word)) {
    return true;
  }
  const Word whole{0, word, word, 0};
  return IsKnownToTheProgram(check.Rules, check.Source, judge, whole);
}

// Joins the held head to the letters that start text, which continues it:
// the joined word is checked in place of both, and reported at the head's
// place.
void JoinHead(LineCheck& check, std::string_view text) {
  HyphenedHead& head = check.Source.Head;
  const std::size_t letters = ContinuingLetters(text);
  std::vector<Word>& words = check.Source.Words;
  std::erase_if(words, [letters](const Word& word) { return word.Offset < letters; });
  const Text joined = head.Letters + Text(text.substr(0, letters));
  if (!IsKnownJoined(check, joined)) ReportAtHead(check, joined, false);
  head.Letters.clear();
  head.Joins = false;
}

// A text of at least this many words in alphabetical order, half of them
// or more BASIC's keywords, is a table of keywords (of a tool that reads
// BASIC): its other words are keywords too, of another dialect. Prose is
// never so ordered, and a menu of commands is not.
constexpr std::size_t kFewestListedKeywords = 5;

bool IsKeywordList(WordJudge& judge, const std::vector<Word>& words) {
  if (words.size() < kFewestListedKeywords || judge.Keywords.empty()) return false;
  std::size_t keywords = 0;
  Text& lowered = judge.Lowered;
  Text before;
  for (const Word& word : words) {
    lowered.assign(word.Text);
    for (char& byte : lowered)
      byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte | 0x20 : byte);
    if (lowered < before) return false;
    keywords += judge.Keywords.contains(lowered);
    before = lowered;
  }
  return 2 * keywords >= words.size();
}

// The words of text, which stands at offset begin of the line; code is how
// many of its bytes are commented-out code. A text whose words are mostly
// unknown is in another language, and is counted instead; so is a short
// comment in the language of the source's comments, but for its words that
// may be typos.
void CheckText(SourceReading& scan, LineCheck& check, std::size_t begin, std::string_view text,
               bool glued, bool comment, std::size_t code,
               const std::vector<TextSpan>& code_prose) {
  SetBreaks(scan, begin, text, check.Judge.Splitter.Breaks);
  // Read as BASIC, a "_" that ends a comment continues nothing, and is no
  // part of a name either.
  const bool ends_comment = comment && begin + text.size() == scan.Line.Text.size();
  if (ends_comment && scan.Rules.Reading == Syntax::kBasic && !text.empty() && text.back() == '_') {
    check.Judge.Splitter.Breaks.push_back(text.size() - 1);
  }
  SplitWords(check.Judge.Splitter, text, glued, check.Source.Words);
  if (check.Source.Head.Joins) JoinHead(check, text);
  const bool art = IsArt(check.Source.Words);
  check.Source.Unknown.clear();
  std::size_t prose_words = 0;
  FindIgnoredParts(check.Rules, check.Source, text);
  if (check.Rules.Filters.Names) FindCreditedNames(text, check.Source.Credited);
  for (std::size_t i = 0; i < check.Source.Words.size(); ++i) {
    const Word& word = check.Source.Words[i];
    if ((word.Offset < code && !IsInSpans(code_prose, word.Offset)) ||
        IsInIgnoredPart(check.Source, word) ||
        IsSkippedWord(check.Rules, check.Judge, check.Source, text, word, comment)) {
      continue;
    }
    ++prose_words;
    if (MayBeMisspelled(scan, check, begin + word.Offset, text, word, comment, art, i, code)) {
      check.Source.Unknown.push_back(i);
    }
  }
  const std::size_t unknown = check.Source.Unknown.size();
  if (unknown > 0 && !comment && IsCommandString(check.Rules, check.Source, text)) return;
  if (unknown > 0 && check.Rules.Filters.Code && IsKeywordList(check.Judge, check.Source.Words))
    return;
  if (comment) check.Source.SourceComments.Count(prose_words, unknown);
  const bool language = check.Rules.Filters.Language;
  const CommentLanguage& comments = check.Source.SourceComments;
  const bool short_foreign = language && comment && comments.IsShortForeign(prose_words, unknown);
  const bool foreign_in_source =
      language && comment &&
      (comments.IsForeignInSource(prose_words, unknown) ||
       AreForeignWords(check.Source, prose_words < kFewestForeignWords, scan.LineNumber));
  // A short comment in the source's language may be an English one with a
  // typo: of its unknown words, those that may be one are reported.
  const bool typos_only = (short_foreign || (language && comment &&
                                             comments.IsShortHalfForeign(prose_words, unknown))) &&
                          !foreign_in_source;
  if (typos_only || foreign_in_source ||
      (language && IsAnotherLanguage(check.Source.Words.size(), unknown))) {
    ++check.Sink.ForeignTexts;
    check.Source.ForeignInSource = true;
    if (!typos_only) return;
  }
  check.Source.ReportedText = text;
  if (!comment) HoldHead(scan, check, begin, text);
  ReportUnknownWords(scan, check, begin, comment, typos_only);
}

// Takes the directive that the comment text at offset begin of the line
// is, if it is one, and returns whether it was: its words are then no text
// to check. The ignore directives were read before.
bool ObeyDirective(SourceReading& scan, SourceCheck& source, std::size_t begin,
                   std::string_view text) {
  const Directive directive = ReadDirective(text);
  switch (directive.Kind) {
    case DirectiveKind::kNone:
      return false;
    case DirectiveKind::kIgnore:
      return true;
    case DirectiveKind::kOff:
    case DirectiveKind::kOn:
      source.Directives.Off = directive.Kind == DirectiveKind::kOff;
      return true;
    case DirectiveKind::kIgnoreNextLine:
      source.Directives.SkippedLine = scan.LineNumber + 1;
      return true;
    case DirectiveKind::kUnknown:
      ReportWarning(QuotedName(source.SourceLabel) + ":" +
                    NumberText(PlaceInSource(scan, begin).Line) + ": unknown directive " +
                    QuotedText(directive.Text));
      return true;
  }
  return true;
}

// Whether the item's text is left unchecked: a directive, a comment when
// comments are not checked, text between off and on, or on the line after
// ignore-next-line.
bool PassesOver(SourceReading& scan, const CheckRules& rules, SourceCheck& source,
                const LineItem& item, std::size_t begin, std::string_view text) {
  if (item.Comment && ObeyDirective(scan, source, begin, text)) return true;
  return source.Directives.Off || source.Directives.SkippedLine == scan.LineNumber ||
         (item.Comment && !rules.Comments);
}

// A long text is checked a piece at a time, so that its words, characters
// and continuation marks take memory for a piece, not for the whole. A
// piece ends after a blank or a continuation mark, which no word, name or
// character goes across; each piece is read as the whole text reads (UTF-8
// or the code page). A text with no blank for kLongestRun bytes is no
// prose: it is cut there, between two characters.
constexpr std::size_t kPiece = 256 * 1024;
constexpr std::size_t kLongestRun = 2 * kPiece;

// The length of the piece that starts text, at offset begin of the line:
// kPiece bytes or more, through the next blank or continuation mark, or
// all of it.
std::size_t PieceLength(const SourceReading& scan, std::size_t begin, std::string_view text) {
  if (text.size() <= kPiece) return text.size();
  std::size_t end = std::min(text.find(' ', kPiece), text.size() - 1) + 1;
  if (end > kLongestRun) {
    end = kLongestRun;
    // Not inside a UTF-8 character (a code page's are a byte each).
    while (end > kPiece && IsUtf8Continuation(text[end])) --end;
  }
  if (IsJoinedLine(scan)) {
    // The first physical line that starts after kPiece bytes of text.
    const PhysicalStarts& starts = scan.ContinuedStarts;
    const std::size_t k = starts.CountUpTo(begin + kPiece);
    if (k < starts.Count()) end = std::min(end, starts.Start(k) - begin);
  }
  return end;
}

// The literals of code, commented-out code, that it shows (PRINT "...",
// INPUT "..."): their text is prose, and is checked.
void ShownLiterals(std::string_view code, std::vector<TextSpan>& spans) {
  const std::size_t start = code.find_first_not_of(" \t'");
  if (start == std::string_view::npos) return;
  std::size_t end = start;
  while (end < code.size() && code[end] != ' ' && code[end] != '\t' && code[end] != '"') ++end;
  if (!ShowsItsLiterals(code.substr(start, end - start))) return;
  for (std::size_t open = code.find('"', end); open != std::string_view::npos;) {
    const std::size_t close = std::min(code.find('"', open + 1), code.size());
    spans.emplace_back(open + 1, close);
    if (close >= code.size()) break;
    open = code.find('"', close + 1);
  }
}

// Whether the comment item starts a numbered line: only its number and
// blanks before it.
bool StartsNumberedLine(std::string_view line, const LineItem& item) {
  const std::string_view before = line.substr(0, item.Offset);
  const std::size_t digits = before.find_first_not_of(" \t0123456789");
  return digits == std::string_view::npos &&
         before.find_first_of("0123456789") != std::string_view::npos;
}

// In a numbered line, the word glued to REM at the start of a comment (20
// REMEMBR TO SAVE) is read whole, REM and the letters after it, and checked
// so.
void CheckGluedWord(SourceReading& scan, LineCheck& check, const LineItem& item,
                    std::string_view text) {
  if (!StartsNumberedLine(scan.Line.Text, item)) return;
  std::size_t letters = 0;
  while (letters < text.size() && ((text[letters] | 0x20) >= 'a' && (text[letters] | 0x20) <= 'z'))
    ++letters;
  if (letters == 0) return;
  const std::string_view whole = scan.Line.Text.substr(item.Offset, item.Marker + letters);
  const Word word{0, whole, whole, 0};
  if (MayBeMisspelled(scan, check, item.Offset, whole, word, true, false)) {
    ReportWord(scan, check, item.Offset, word, true);
  }
}

// The roles of the items of a line of more than a batch of them, found
// over all its batches; the line is then scanned again from its first.
void FindBatchedRoles(const SourceReading& scan, ItemBatches& items, ProgramRoles& roles) {
  std::vector<bool>& not_prose = roles.NotProseOfLine;
  not_prose.clear();
  RoleReading& reading = roles.Reading;
  reading.Found = [](void* to, std::size_t item, LiteralRole role) {
    std::vector<bool>& bits = *static_cast<std::vector<bool>*>(to);
    if (item >= bits.size()) bits.resize(item + 1);
    bits[item] = role != LiteralRole::kProse;
  };
  reading.To = &not_prose;
  StartRoleReading(scan.Line.Text, reading);
  do {
    ReadRoleItems(items.Items, roles, reading);
  } while (items.Next(scan));
  EndRoleReading(roles, reading);
  reading.Found = nullptr;
  items.Start(scan);
}

// The roles of the literals of the line, when the roles filter is on.
void SetLineRoles(const SourceReading& scan, const CheckRules& rules, SourceCheck& source) {
  source.Roles.Batched = false;
  if (!rules.Filters.Roles) return;
  if (source.Line.More) {
    source.Roles.Batched = true;
    FindBatchedRoles(scan, source.Line, source.Roles);
    return;
  }
  const std::vector<LineItem>& items = source.Line.Items;
  const bool literals =
      std::any_of(items.begin(), items.end(), [](const LineItem& item) { return !item.Comment; });
  if (literals) {
    FindLiteralRoles(scan.Line.Text, items, source.Roles, source.Roles.OfLine);
  } else {
    source.Roles.OfLine.assign(items.size(), LiteralRole::kProse);
  }
}

// Whether the roles filter leaves the item at index of Items (of the
// current batch) unchecked, as no prose.
bool IsNoProseItem(const SourceCheck& source, std::size_t index) {
  const ProgramRoles& roles = source.Roles;
  if (!roles.Batched) return roles.OfLine[index] != LiteralRole::kProse;
  const std::size_t item = source.Line.ItemsBefore + index;
  return item < roles.NotProseOfLine.size() && roles.NotProseOfLine[item];
}

// Whether the literal item, whose text is text, is a row of a map the
// program keeps in an array.
bool IsRowOfAGrid(const SourceReading& scan, SourceCheck& source, const LineItem& item,
                  std::string_view text) {
  return !source.Grids.Lengths.empty() && AssignedArray(scan.Line.Text, item, source.Lowered) &&
         IsGridRow(source.Grids, source.Lowered, text);
}

// Whether the literal item, whose text is text, continues the held head:
// the next literal of its statement, or the first of a PRINT on the line
// right after it, starting with letters in a case that goes on from the head's.
bool ContinuesHead(const SourceReading& scan, const SourceCheck& source, const LineItem& item,
                   std::string_view text) {
  const HyphenedHead& head = source.Head;
  if (item.Comment || text.size() > kPiece || ContinuingLetters(text) == 0 ||
      !CaseAllowsJoin(head.Letters.back(), text.front())) {
    return false;
  }
  const std::string_view line = scan.Line.Text;
  if (scan.LineNumber == head.LogicalLine) {
    // Between the head's closing quote and this literal's opening one.
    return source.Line.ItemsBefore + source.NextItem == head.Item + 1 && item.Offset > head.End &&
           InOneStatement(line.substr(head.End + 1, item.Offset - 1 - (head.End + 1)));
  }
  return scan.LineNumber == head.LogicalLine + 1 &&
         source.Line.ItemsBefore + source.NextItem == 0 && item.Offset > 0 &&
         IsPrintBefore(line.substr(0, item.Offset - 1));
}

// Checks the next piece of the item's text, from InItem on, and returns
// whether the item is done.
bool CheckNextPiece(SourceReading& scan, LineCheck& check, const LineItem& item) {
  // The text of a comment goes without its marker. REM may stand inside a
  // longer word (REMARK, PREMIUM): the letters right after it belong to
  // that word.
  const std::size_t begin = item.Offset + item.Marker;
  const std::string_view text = scan.Line.Text.substr(begin, item.Length - item.Marker);
  if (check.Source.InItem == 0) {
    if (PassesOver(scan, check.Rules, check.Source, item, begin, text)) return true;
    const bool role = !item.Comment && check.Rules.Filters.Roles &&
                      (IsNoProseItem(check.Source, check.Source.NextItem) ||
                       IsRowOfAGrid(scan, check.Source, item, text));
    if (!check.Source.Head.Letters.empty()) {
      if (!role && ContinuesHead(scan, check.Source, item, text)) {
        check.Source.Head.Joins = true;
      } else {
        FlushHead(check);
      }
    }
    if (role) return true;
    check.Source.ItemEncoding = EncodingOf(text);
    check.Source.CutItem = text.size() > kPiece;
    check.Judge.Splitter.WholeUtf8 =
        check.Source.CutItem ? std::optional<bool>(IsUtf8(text)) : std::nullopt;
  }
  const std::string_view rest = text.substr(check.Source.InItem);
  const std::size_t length =
      check.Source.CutItem ? PieceLength(scan, begin + check.Source.InItem, rest) : rest.size();
  const std::string_view piece = rest.substr(0, length);
  const bool start = check.Source.InItem == 0;
  const bool glued = start && item.Comment && item.Marker == kRem.size();
  // Whether a comment is code shows at its start.
  const std::size_t code = start && item.Comment && check.Rules.Filters.Code
                               ? CommentedCodeLength(piece, check.Judge.Keywords)
                               : 0;
  std::vector<TextSpan> code_prose;
  if (code > 0) ShownLiterals(piece.substr(0, code), code_prose);
  if (glued) CheckGluedWord(scan, check, item, piece);
  CheckText(scan, check, begin + check.Source.InItem, piece, glued, item.Comment, code, code_prose);
  check.Source.InItem += length;
  const bool done = check.Source.InItem == text.size();
  if (done) check.Judge.Splitter.WholeUtf8.reset();
  return done;
}

}  // namespace

// A word the dictionary does not know that stands in text that is no prose,
// is fill or stands in a placeholder; art tells whether the text is ASCII
// art.
// Whether a word of a comment is a name a declaration in it gives a type
// (' SUB Plot (cnt AS INTEGER, rrw AS SINGLE)), or a parameter with a type
// suffix (' SUB hsl2rgb (hue!, sat!, lum!)) that is short or that no one
// edit makes a known word (smalest! is a typo). Names are ASCII.
constexpr std::size_t kLongestAbbreviation = 3;  // lum!, chr!: every such is one edit from a word

bool IsNameInDeclaration(const CheckRules& rules, WordJudge& judge, std::string_view text,
                         const Word& word, bool comment) {
  if (!comment || !rules.Filters.Code || word.Run.size() != word.Text.size() ||
      word.Text.data() < text.data() || word.Text.data() >= text.data() + text.size())
    return false;
  const std::size_t from = word.RunOffset;
  const std::size_t to = from + word.Run.size();
  if (IsDeclaredName(text, from, to)) return true;
  return IsSuffixedParameter(text, from, to) &&
         (word.Text.size() <= kLongestAbbreviation || !MayBeATypo(judge, word.Text));
}

// Whether word starts a name written in camelCase (lblAngle, dstImg,
// alfaMax): the lower-case part before its first capital is a prefix of
// code, an abbreviation of a kind or a role, not a word of prose. The
// capitalised parts after it are still read as words (getRecievedData
// reports Recieved).
bool IsCamelCasePrefix(const Word& word) {
  const std::string_view run = word.Run;
  const std::size_t size = word.Text.size();
  if (word.Offset != word.RunOffset || run.size() <= size || run.substr(0, size) != word.Text)
    return false;
  return std::all_of(word.Text.begin(), word.Text.end(),
                     [](char byte) { return byte >= 'a' && byte <= 'z'; }) &&
         run[size] >= 'A' && run[size] <= 'Z';
}

bool IsSkippedWord(const CheckRules& rules, WordJudge& judge, const SourceCheck& source,
                   std::string_view text, const Word& word, bool comment) {
  return IsNameInDeclaration(rules, judge, text, word, comment) ||
         (rules.Filters.Code && IsCamelCasePrefix(word)) ||
         (rules.Filters.Names && IsInSpans(source.Credited, word.Offset) &&
          !judge.Dictionary->Knows(word.Text) && !MayBeATypo(judge, word.Text) &&
          !MayBeANameMistyped(judge, word.Text));
}

bool IsNoProse(const CheckRules& rules, std::string_view text, const Word& word, bool art) {
  return rules.Filters.Prose &&
         (art || IsFill(word.Text) || IsPlaceholder(word.Run) || InNotProse(text, word.Offset));
}

// Only the physical lines that start in text are looked at, so that a
// line of many items costs time in proportion to its length, not to its
// items times its physical lines.
void SetBreaks(const SourceReading& scan, std::size_t begin, std::string_view text,
               std::vector<std::size_t>& breaks) {
  breaks.clear();
  if (!IsJoinedLine(scan)) return;
  const PhysicalStarts& starts = scan.ContinuedStarts;
  // The mark before a physical line is the byte before its start.
  for (std::size_t k = starts.CountUpTo(begin); k < starts.Count(); ++k) {
    const std::size_t mark = starts.Start(k) - 1 - begin;
    if (mark >= text.size()) break;
    // An empty physical line repeats the mark of the line before it.
    if (breaks.empty() || breaks.back() != mark) breaks.push_back(mark);
  }
}

// A line is checked a piece at a time, and the check may stop between two
// pieces of one item: NextItem and InItem say where it goes on.
bool CheckLines(SourceReading& scan, const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                FindingSink& sink) {
  LineCheck check{rules, judge, source, sink};
  // The words this call adds: a caller that keeps every correction (the
  // fix at a terminal, the language server) holds more than a chunk.
  const std::size_t corrected_before = sink.Corrected.size();
  for (;;) {
    if (check.Sink.Output.size() >= kOutputChunk ||
        check.Sink.Corrected.size() - corrected_before >= kCorrectedChunk)
      return true;
    if (check.Source.NextItem >= check.Source.Line.Items.size()) {
      check.Source.NextItem = 0;
      if (check.Source.Line.Next(scan)) continue;  // the line's next batch of items
      if (!NextLogicalLine(scan)) {
        FlushHead(check);
        check.Sink.ForeignSources += check.Source.ForeignInSource;
        check.Judge.Languages.EndSource(check.Rules.Comments && check.Rules.Filters.Language &&
                                        check.Source.SourceComments.IsForeignSource());
        check.Source.ForeignInSource = false;
        check.Source.SourceComments = CommentLanguage();
        check.Source.UnknownUses.clear();
        check.Source.Reported.clear();
        return false;
      }
      check.Source.Line.Start(scan);
      if (!check.Source.Line.Items.empty()) SetLineRoles(scan, check.Rules, check.Source);
      continue;
    }
    if (CheckNextPiece(scan, check, check.Source.Line.Items[check.Source.NextItem])) {
      ++check.Source.NextItem;
      check.Source.InItem = 0;
    }
  }
}

}  // namespace quorvane
