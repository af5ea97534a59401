// The code page of a source whose text is not UTF-8, chosen from its
// bytes: the page under which its bytes beyond ASCII fall inside words as
// letters. DOS sources were written in CP437 or CP850, later ones in
// Windows-1252, and nothing in the file says which.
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
  // stands between two ASCII letters counts for each page under which all
  // of its bytes are letters; a run that is valid UTF-8 counts for none.
  void Read(std::string_view bytes);

  // The index of the page with the most letters, the first of those with
  // as many.
  std::size_t Best();

  // Forgets what was read, for the next source.
  void Reset();

 private:
  void EndRun(bool letter_after);

  std::vector<std::vector<bool>> Letters_;  // of each page, by byte
  std::vector<std::size_t> Counts_;
  Text Run_;                   // the bytes beyond ASCII read last
  bool LetterBefore_ = false;  // an ASCII letter stands before Run_
  bool LastLetter_ = false;    // the last byte read was an ASCII letter
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CODE_PAGE_CHOICE_H_
