// The code page of a source whose text is not UTF-8, chosen from its
// bytes: the page under which its words read best, their bytes beyond
// ASCII letters of the word's case, or an apostrophe. DOS sources were
// written in CP437 or CP850, later ones in Windows-1252, and nothing in the
// file says which: 0xEF in "THEY\xEFVE" is CP850's acute accent, typed
// for an apostrophe, Windows-1252's small i with diaeresis ("THEYiVE"),
// and CP437's intersection sign.
#ifndef QUORVANE_CHECK_CODE_PAGE_CHOICE_H_
#define QUORVANE_CHECK_CODE_PAGE_CHOICE_H_

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/characters.h"
#include "text/charset.h"

namespace quorvane {

// The pages chosen from, the one taken when nothing tells them apart first.
inline constexpr std::array<const char*, 3> kChosenCodePages = {"CP437", "CP850", "CP1252"};

class CodePageChoice {
 public:
  CodePageChoice(const std::vector<CodePage>& pages, const LetterClass& letters);

  // Reads the next bytes of the source. A run of bytes beyond ASCII that
  // stands between two ASCII letters counts for each page under which it
  // reads as part of the word: two for each byte when all of them are
  // letters and none of them small in a word of capitals or a capital in
  // a word of small letters; one when it is a single apostrophe or accent
  // typed for one (THEY'VE), which a letter outweighs. A run that is valid
  // UTF-8 counts for none.
  void Read(std::string_view bytes);

  // The index of the page with the most counted, the first of those with
  // as many.
  std::size_t Best();

  // Forgets what was read, for the next source.
  void Reset();

 private:
  // What a byte beyond ASCII is under a page.
  enum class Role : unsigned char { kOther, kSmall, kCapital, kLetter, kApostrophe };

  void EndRun(char after);
  std::size_t Counted(const std::vector<Role>& roles, char before, char after) const;

  std::vector<std::vector<Role>> Roles_;  // of each page, by byte
  std::vector<std::size_t> Counts_;
  Text Run_;             // the bytes beyond ASCII read last
  char Before_ = 0;      // the ASCII letter before Run_, or 0
  char LastLetter_ = 0;  // the last byte read, if an ASCII letter, or 0
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CODE_PAGE_CHOICE_H_
