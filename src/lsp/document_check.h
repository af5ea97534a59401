// The check of a document an editor holds: its text, in memory, read as
// --check reads a source at the document's path (the word files from its
// folder up, its ignore directives, the filters), and the test the fix
// makes of a replacement before it offers it, in the file's code page.
#ifndef QUORVANE_LSP_DOCUMENT_CHECK_H_
#define QUORVANE_LSP_DOCUMENT_CHECK_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "check/check_source.h"
#include "text/characters.h"
#include "text/text.h"

namespace quorvane {

struct DocumentFinding {
  std::size_t Offset = 0;  // of the word's first byte in the text
  std::size_t Length = 0;  // of its bytes
  std::int64_t Line = 0;   // the physical line as the check counts it, from 1
  std::size_t Column = 0;  // of the first byte in it, from 1
  Text Word;
  bool Comment = false;
  bool Joined = false;  // hyphenated across two literals: no replacement is offered
  std::vector<Text> Suggestions;
};

// Checks text, whose word files are found from path, with the comments
// when comments, by the parts of a check PrepareCheck made (the source's
// check and the sink are the document's). Sets found to its misspelled
// words, in their order, each with up to suggestions of the dictionary's
// suggestions. Returns false, having said why on standard error, when it
// cannot be checked (a word file cannot be read).
bool CheckDocument(std::string_view text, const Text& path, bool comments, std::size_t suggestions,
                   RunSettings& run, CheckRules& rules, WordJudge& judge, SourceCheck& source,
                   FindingSink& sink, std::vector<DocumentFinding>& found);

// How the file of a document keeps its text, which a replacement must fit:
// in UTF-8 (any character), or in Page.
struct DocumentWriting {
  bool InUtf8 = true;
  CodePage Page;
};

// How the replacements in text, the document an editor holds of the file
// at path, are written, as the fix writes them into that file: an editor
// writes a file back as it read it, so a file that holds bytes that are
// not UTF-8 keeps its code page (the encoding setting's, else the one the
// check chooses from the file's bytes), whatever the editor shows; else
// text beyond ASCII in UTF-8, in the file or in the editor, takes any
// character; ASCII alone takes those of the code page, as the fix writes
// into an ASCII source.
DocumentWriting WritingOf(std::string_view text, const Text& path, WordJudge& judge);

// Whether the fix would make the replacement of the finding by word in
// text, read as reading says and written as writing says: every character
// of word fits, nothing in it ends the literal, comment or line, and the
// text reads as before but for it.
bool FixAllows(std::string_view text, Syntax reading, const DocumentWriting& writing,
               const DocumentFinding& finding, std::string_view word);

// Whether a line of text (read as reading says) starts with a line number,
// as in the BASIC of numbered lines; such a program has no room for a new
// first line.
bool HasNumberedLines(std::string_view text, Syntax reading);

}  // namespace quorvane

#endif  // QUORVANE_LSP_DOCUMENT_CHECK_H_
