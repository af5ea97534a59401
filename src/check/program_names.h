// The names a program's own code uses: its variables, arrays, SUBs,
// FUNCTIONs, labels and TYPE fields (and BASIC's keywords, which its code
// uses too), and the words of its file's name, which name the program and
// often its author (hurkle.bas, FellippeHeitor_Frostbite.bas). A comment
// or literal that mentions one is not misspelled.
#ifndef QUORVANE_CHECK_PROGRAM_NAMES_H_
#define QUORVANE_CHECK_PROGRAM_NAMES_H_

#include <string_view>
#include <unordered_set>

#include "check/speller.h"
#include "check/words.h"
#include "text/text.h"

namespace quorvane {

struct ProgramNames {
  std::unordered_set<Text, TextHash, std::equal_to<>> Lowered;  // in lower case
  Text Scratch;  // a word being lowered
};

// Adds the names in code, a part of a line outside its literals and
// comments: runs of letters, digits and "_" that start with a letter, and
// "." parts a name from its field.
void AddCodeNames(std::string_view code, ProgramNames& names);

// Adds the words of the last part of path, the source's file name, as the
// check reads words, each run of letters whole and in its mixed-case parts
// (Fellippe, Heitor and FellippeHeitor): digits, "_" and punctuation part
// them.
void AddFileNameWords(std::string_view path, WordSplitter& splitter, ProgramNames& names);

// Whether word (in UTF-8) is one of the names or a name's possessive,
// ignoring case.
bool IsProgramName(ProgramNames& names, std::string_view word);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PROGRAM_NAMES_H_
