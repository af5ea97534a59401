// The names a program's own code uses: its variables, arrays, SUBs,
// FUNCTIONs, labels and TYPE fields (and BASIC's keywords, which its code
// uses too), and the words of its file's name, which name the program and
// often its author (hurkle.bas, FellippeHeitor_Frostbite.bas). A comment
// or literal that mentions one is not misspelled.
#ifndef QUORVANE_CHECK_PROGRAM_NAMES_H_
#define QUORVANE_CHECK_PROGRAM_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/speller.h"
#include "check/words.h"
#include "text/text.h"

namespace quorvane {

// Where a name stands in ProgramNames::Bytes; Length 0: the slot is free.
struct NameSlot {
  std::uint64_t Hash = 0;
  std::size_t Start = 0;
  std::size_t Length = 0;
};

// The names in lower case, in a table of open addressing. Every name of
// every line of code is looked up, and most are held already: a name is
// hashed as it is read and lowered, and only a new one is copied.
struct ProgramNames {
  Text Bytes;                   // the names, one after another
  std::vector<NameSlot> Slots;  // a power of two of them, at most half in use
  std::size_t Count = 0;
  Text Scratch;  // a word being lowered
};

// Empties names, for the next source.
void ClearNames(ProgramNames& names);

// Adds the names in code, a part of a line outside its literals and
// comments: runs of letters, digits and "_" that start with a letter, and
// "." parts a name from its field.
// With parts, the parts of a name joined by "_" or by a change of case
// (file_new_csrc_menu, sndMarvin, mergeHSLAddition) go there too, those of
// three letters or more: the words a program builds its names of.
void AddCodeNames(std::string_view code, ProgramNames& names, ProgramNames* parts = nullptr);

// Adds the words of the last part of path, the source's file name, as the
// check reads words, each run of letters whole and in its mixed-case parts
// (Fellippe, Heitor and FellippeHeitor): digits, "_" and punctuation part
// them.
void AddFileNameWords(std::string_view path, WordSplitter& splitter, ProgramNames& names);

// Whether word (in UTF-8) is one of the names or a name's possessive,
// ignoring case.
bool IsProgramName(ProgramNames& names, std::string_view word);

// Whether one letter more, one less, one changed or two swapped make
// word (ASCII) a name of three letters or more: a typo of the program's
// name ("not Zorbb" in ZorbQuest.bas).
bool IsOneEditFromAProgramName(ProgramNames& names, std::string_view word);

// The words a program uses, which its suggestions prefer: the names of its
// code and the words of its literals and comments. Every mode asks for a
// program's suggestions with these, so that each ranks them alike.
struct ProgramWords {
  ProgramNames Names;      // of its code
  ProgramNames NameParts;  // the parts of the names of its code, for the check alone
  ProgramNames TextWords;  // of its literals and comments, read when suggestions are asked for
};

// Whether the program uses the word (in lower case), for
// Speller::Suggest: a name of its code that is no BASIC keyword, or a word
// of its texts; words must outlive it.
OwnWords OwnWordsOf(ProgramWords& words);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PROGRAM_NAMES_H_
