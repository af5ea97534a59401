#include "check/code_page_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quorvane {
namespace {

std::vector<CodePage> ChosenPages() {
  std::vector<CodePage> pages(kChosenCodePages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) MakeCodePage(kChosenCodePages[i], pages[i]);
  return pages;
}

TEST(CodePageChoice, ThePageWhoseLettersStandInWords) {
  const std::vector<CodePage> pages = ChosenPages();
  const LetterClass letters;
  const std::pair<std::string, const char*> cases[] = {
      {"PRINT \"my\xF6s\"", "CP1252"},  // Latin-1 ö; CP437 and CP850 read a sign
      {"PRINT \"Gr\x81\xE1"
       "e\"",
       "CP437"},  // the same letters in CP437 and CP850
      {"PRINT \"Gr\x81\xE1"
       "e hello\xD5world\"",
       "CP850"},                                             // üß of the DOS pages, ı of CP850
      {"PRINT \"Top\xDF Bottom\xDC \xDB\xDFOK\"", "CP437"},  // blocks beside words, not in them
      {"PRINT \"\xFC"
       "ber\"",
       "CP437"},  // a letter at a word's edge tells nothing
      {"PRINT \"\xCD\xCD\xCD\xCD\" + \"\xBA hi \xBA\"", "CP437"},  // box drawing touches no letter
      {"PRINT \"caf\xC3\xA9 na\xC3\xAFve\"", "CP437"},             // UTF-8 counts for none
      {"PRINT \"plain\"", "CP437"},
      {"X$ = \"a" + std::string(40, '\xE9') + "\"", "CP437"},  // too long a run for a word
      // CP850's acute accent for an apostrophe, not Windows-1252's small i
      // in a word of capitals, nor CP437's intersection sign.
      {"PRINT \"THEY\xEFVE GONE\"", "CP850"},
      {"PRINT \"they\xEFve\"", "CP1252"},                 // a small letter outweighs the accent
      {"PRINT \"\x82l\x8Ave and they\xEFve\"", "CP850"},  // the other words tell the page
      {"PRINT \"M\x9aLLER\"", "CP437"},       // Ü of the DOS pages, not Windows-1252's small š
      {"PRINT \"hello\xC9world\"", "CP437"},  // É is no capital in a word of small letters
  };
  for (const auto& [text, expected] : cases) {
    CodePageChoice choice(pages, letters);
    // In two reads, split inside the text, as chunks of a file come.
    choice.Read(std::string_view(text).substr(0, 9));
    choice.Read(std::string_view(text).substr(9));
    EXPECT_STREQ(kChosenCodePages[choice.Best()], expected) << text;
  }
}

}  // namespace
}  // namespace quorvane
