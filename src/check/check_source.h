// The spell check of a source: the words of its literals and, with the
// comments switch, of its comments, found by the scanner that extraction
// uses, so that the two never disagree about what is text.
#ifndef QUORVANE_CHECK_CHECK_SOURCE_H_
#define QUORVANE_CHECK_CHECK_SOURCE_H_

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <unordered_map>
#include <vector>

#include "basic/item_batches.h"
#include "basic/source_reading.h"
#include "basic/text_edits.h"
#include "check/accepted_words.h"
#include "check/code_page_choice.h"
#include "check/commented_code.h"
#include "check/corrections.h"
#include "check/directives.h"
#include "check/filters.h"
#include "check/grid_rows.h"
#include "check/language_tally.h"
#include "check/literal_roles.h"
#include "check/program_names.h"
#include "check/project_words.h"
#include "check/repeated_names.h"
#include "check/source_language.h"
#include "check/speller.h"
#include "check/words.h"
#include "config/config_search.h"
#include "config/settings.h"
#include "report/report.h"
#include "report/sarif_report.h"
#include "text/text.h"

namespace quorvane {

// A word found where the check reads that the fix may change: a word of
// the correction list, or with CollectMisspelled a misspelled one.
struct FoundWord {
  std::int64_t Line = 0;                         // physical, from 1
  std::size_t Column = 0;                        // of the word's first byte, from 1
  std::size_t Length = 0;                        // of the word's bytes in the source
  bool Comment = false;                          // in a comment rather than a literal
  TextEncoding Encoding = TextEncoding::kAscii;  // how its literal or comment was read
  Text Wrong;                                    // the word, in UTF-8
  Text Right;           // in the wrong word's case pattern; empty: none yet
  bool Joined = false;  // hyphenated across two literals: no replacement is offered
};

// The settings files a run reads and the command line's settings over
// them: set once a run (the search is made on its first source).
struct RunSettings {
  ConfigChoice Choice;                   // which files are read
  std::shared_ptr<ConfigSearch> Search;  // null until the run's first source
  Settings Given;                        // the command line's, over every file's
  std::vector<Text> ListedWords;         // of --words, accepted whatever the filters
};

// What the settings files of the sources checked so far had opened or
// made, kept for the run's later sources, each by what names it.
struct OpenedSettings {
  Text Lang;  // the dictionaries open, joined by commas
  // The other dictionaries opened, by their names so joined, each with its tally.
  std::map<Text, std::pair<std::unique_ptr<Speller>, LanguageTally>> Dictionaries;
  std::map<Text, std::unique_ptr<AcceptedWords>> Words;  // by word file, or the accept list
  std::map<Text, std::vector<std::regex>> Patterns;      // by the list of ignore-patterns
};

// What the settings files change of the rules for the source at hand.
struct AppliedSettings {
  bool Any = false;              // whether a source's settings were applied yet
  bool Comments = false;         // its comments are checked
  std::optional<Text> Encoding;  // its code page, when one is forced
  const std::vector<std::regex>* IgnorePatterns = nullptr;  // its ignore-patterns, in Opened
};

// Where a part of a text begins and ends.
using TextSpan = std::pair<std::size_t, std::size_t>;

// The check is five parts of five lifetimes, and a function takes those
// it needs: the settings of the run, the rules it checks the source at
// hand by, the judgement of words, the check of the source being read,
// and where its findings go.

// The rules of the check of the source at hand: the options of the run,
// and over them those of the settings files of the source.
struct CheckRules {
  bool Comments = false;                       // check the comments too (/C)
  std::size_t Suggest = 0;                     // add at most this many suggestions to each finding
  std::size_t Offered = kMostKeptSuggestions;  // suggestions the fix at a terminal offers
  // The suggestions are asked for once a source is checked (the fix at a
  // terminal, the language server): its words are read for them too.
  bool SuggestLater = false;
  bool List = false;  // count the misspelled words instead of placing them
  ReportFormat Format = ReportFormat::kText;
  CheckFilters Filters;
  Syntax Reading = Syntax::kBasic;  // which comments a line has
  AppliedSettings Applied;
};

// The answers of the guards, each asked once for a word while one set of
// dictionaries judges: a source that switches to another set clears them
// all, so that no answer of one set is taken for the other's.
struct DictionaryAnswers {
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> Compounds;     // words asked about
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> OneEditWords;  // words asked about
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> OneEditNames;  // names asked about
  // Code words asked about whether one letter more makes them a known word.
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> LetterShortWords;
  // Words asked about whether no typo's edit makes them a known word or name.
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> FarWords;
  // Words asked about whether no two edits make them a known word.
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> FarerWords;
  // Words asked about whether a misspelling's edit makes them a known word.
  std::unordered_map<Text, bool, TextHash, std::equal_to<>> Misspellings;

  void Clear() { *this = DictionaryAnswers(); }
};

// The judgement of words, and what it keeps for the whole run: the
// dictionaries, the word lists, the code pages and the answers cached.
struct WordJudge {
  std::unique_ptr<Speller> Dictionary;
  LanguageTally Languages;  // of Dictionary's dictionaries, and the sources checked in each
  WordSplitter Splitter;
  std::vector<CodePage> Pages;           // those a source's is chosen from; none when one is forced
  std::optional<CodePageChoice> Choice;  // for Pages, made once a run
  AcceptedWords Accepted;                // the word lists' words
  ProjectWords Project;                  // the project word files, for every source
  KeywordSet Keywords;                   // for telling commented-out code from prose
  KeywordSet CodeWords;                  // BASIC's keywords and the computing words, in lower case
  Text Lowered;                          // a word being lowered
  DictionaryAnswers Answers;             // of Dictionary, cleared when it changes
  OpenedSettings Opened;                 // what the settings files opened, for later sources
};

// A word that a literal ends in before "-", held for the literal that may
// continue it (hyphened_literals.h), with what its finding needs.
struct HyphenedHead {
  Text Letters;             // empty: none is held
  bool Misspelled = false;  // read alone
  bool Joins = false;       // the literal being checked continues it
  std::int64_t Line = 0;    // its physical place, as a finding gives it
  std::size_t Column = 0;
  std::size_t CharColumn = 0;
  Text Context;                                  // the literal it ends
  TextEncoding Encoding = TextEncoding::kAscii;  // how that literal was read
  std::int64_t LogicalLine = 0;                  // the scan's LineNumber where it stands
  std::size_t Item = 0;                          // of its literal in that line's items
  std::size_t End = 0;                           // where that literal's text ends in the line
};

// The check of the source being read: its names, directives and counts,
// and where the check of its current line stands.
struct SourceCheck {
  Text SourcePath;   // the source as opened
  Text SourceLabel;  // the source as the findings name it
  // For the SARIF log, which counts columns in the characters of the
  // source's encoding: whether it is written in UTF-8 (it has bytes beyond
  // ASCII, and they are UTF-8) rather than in its code page, as the fix
  // writes it.
  bool InUtf8 = false;
  std::vector<const AcceptedWords*> SourceWords;  // the word files that hold for it
  DirectiveState Directives;
  ProgramWords Program;     // its names, read before it is checked, and with suggestions its words
  ProgramRoles Roles;       // what its code does with its literals, read before it too
  RepeatedNames Repeated;   // the capitalised words of its texts, read before it too
  std::vector<Word> Words;  // room for the words of one literal or comment
  std::vector<std::size_t> Unknown;    // the words of a text that may be misspelled
  std::vector<TextSpan> IgnoredParts;  // those of a text the ignore-patterns match
  std::vector<TextSpan> Credited;      // the names after "by" in that text
  bool ForeignInSource = false;        // whether it has a text left out as another language
  CommentLanguage SourceComments;      // the words of its comments, read ahead and checked so far
  // Room for the unknown words of a comment read ahead, each with its run.
  std::vector<std::pair<std::string_view, std::string_view>> AheadUnknown;
  HyphenedHead Head;
  GridArrays Grids;  // the literals its code assigns to arrays, read before it is checked
  Text Lowered;      // an array's name being lowered
  std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>>
      UnknownUses;  // its findings of each word
  // For the SARIF log's fingerprints: the text whose words are being
  // reported, and how many findings of each word the source had so far.
  std::string_view ReportedText;
  std::unordered_map<Text, std::size_t, TextHash, std::equal_to<>> Reported;
  // The items of the current line, a batch at a time, and where the check
  // of them stands: the item of the batch, the bytes of that item's text
  // checked, and whether the text is checked in pieces.
  ItemBatches Line;
  std::size_t NextItem = 0;
  std::size_t InItem = 0;
  bool CutItem = false;
  TextEncoding ItemEncoding = TextEncoding::kAscii;  // how the item's text is read
};

// Where the findings go: a report of them (or with List the count of each
// word), or the fixer's collector.
struct FindingSink {
  Text Output;        // findings or list lines not yet written
  WordCounts Counts;  // with List: each misspelled word and how often
  // With List and suggestions: those of each word, made where it was first found.
  std::unordered_map<Text, std::vector<Text>, TextHash, std::equal_to<>> ListedSuggestions;
  std::size_t Misspelled = 0;            // misspelled words so far, in every source
  std::size_t Reported = 0;              // findings handed to Output so far
  std::size_t ForeignTexts = 0;          // texts left out as another language
  std::size_t ForeignSources = 0;        // sources with such a text
  std::vector<Text> Failed;              // the sources that could not be checked, for the SARIF log
  SarifRoot Root;                        // where the SARIF log's relative URIs start
  std::vector<SarifArtifact> Artifacts;  // the SARIF log's sources with results, in order
  std::unordered_map<Text, std::size_t> ArtifactIndex;  // in Artifacts, by source
  // For the fix: the words of the list, which are not looked up but added
  // to Corrected wherever they stand, whatever the dictionary says.
  const CorrectionList* Corrections = nullptr;
  std::vector<FoundWord> Corrected;
  // The words a line of the list with a comma gives the finding being
  // reported, in place of the dictionary's suggestions; null for others.
  const std::vector<Text>* ListedRights = nullptr;
  // For the fix at a terminal: the misspelled words are added to
  // Corrected, without a right word, instead of to Output.
  bool CollectMisspelled = false;
};

// The five parts, as a run of the check, the fix or the language server
// holds them.
struct SpellCheck {
  RunSettings Settings;
  CheckRules Rules;
  WordJudge Judge;
  SourceCheck Source;
  FindingSink Sink;
};

// Output is handed on at about this size, so that a source with many
// findings takes no more memory than one with few.
inline constexpr std::size_t kOutputChunk = 1 << 20;
// So are the corrections collected, for a fix that makes millions of them.
inline constexpr std::size_t kCorrectedChunk = 4096;

// Whether a word of text is no word of prose to check: a name a
// declaration in a comment gives a type, or an unknown word of a name after
// "by" (found in source.Credited for the text) that no one edit makes a
// known word: a typo of a known name ("by Atnoni Gual") is reported.
bool IsSkippedWord(const CheckRules& rules, WordJudge& judge, const SourceCheck& source,
                   std::string_view text, const Word& word, bool comment);

// Whether a word of text is no prose to the prose filter: art, fill, a
// placeholder, or in a part of text that is no prose.
bool IsNoProse(const CheckRules& rules, std::string_view text, const Word& word, bool art);

// Reads Scan.Source logical line by logical line and adds a finding to
// the sink's Output for each misspelled word (with List, counts it), until
// the source is at its end, Output holds kOutputChunk bytes or the call
// added kCorrectedChunk words to Corrected, which may be in the middle of a long line. Returns
// whether text is left to check. The comments are read for their directives in any case, and
// checked as the rules' Comments say.
bool CheckLines(SourceReading& scan, const CheckRules& rules, WordJudge& judge, SourceCheck& source,
                FindingSink& sink);

// The continuation marks of the line that stand in text, which begins at
// offset begin of the line, into breaks: the splitter parts words there.
void SetBreaks(const SourceReading& scan, std::size_t begin, std::string_view text,
               std::vector<std::size_t>& breaks);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_SOURCE_H_
