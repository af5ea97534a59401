// Changes to the text of a source, a literal's or a comment's bytes and
// nothing else, and the proof that they are nothing else.
//
// An edit replaces bytes of one physical line. Before it is made, its new
// bytes are looked at for what would end a literal or a line; after, the
// whole new source is read again as the source was, and it must give the
// same lines with the same literals and comments on them, only the edited
// bytes changed. What the scanner would read differently is so caught
// whatever its cause, in any reading of the code the program knows.
#ifndef QUORVANE_BASIC_TEXT_EDITS_H_
#define QUORVANE_BASIC_TEXT_EDITS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "basic/basic_rules.h"
#include "basic/source_input.h"
#include "text/characters.h"
#include "text/text.h"

namespace quorvane {

struct TextEdit {
  std::int64_t Line = 0;   // the physical line, from 1
  std::size_t Column = 0;  // of the first byte replaced, from 1
  std::size_t Length = 0;  // of the bytes replaced, all on that line
  Text Bytes;              // what stands there instead, as the source holds it
};

// The physical lines of source in reading, as the reader splits them,
// without their line ends: by CR (an LF right after it swallowed) when the
// data holds one, else by LF. The data of the DOS reading ends before a
// byte 26; in the BASIC reading it is all the source.
std::vector<std::string_view> PhysicalLines(std::string_view source, Syntax reading);

// Why a replacement cannot be made.
enum class EditRefusal {
  kNone,
  kQuote,          // a quote would end the literal
  kCommentMarker,  // an apostrophe or REM would start a comment
  kLineEnd,        // a CR or LF would end the line
  kEndOfData,      // byte 26 would end the source
  kCodePage,       // a character the source's code page cannot hold
  kCodeChanged,    // the source would read otherwise
};

// The reason, to follow "cannot change WORD: ".
const char* RefusalText(EditRefusal refusal);

// The reason text, given in UTF-8, cannot go into a source written in
// page, named page_name (empty: "the source's code page"): its first
// character page lacks, as "'–' (U+2013) is not in CP437"; not UTF-8 at
// all, the reason of kCodePage.
Text CodePageRefusal(std::string_view text, const CodePage& page, std::string_view page_name);

// Whether a source's text is written in UTF-8 rather than in its code
// page: it has bytes beyond ASCII, and they are valid UTF-8.
bool WrittenInUtf8(std::string_view source);

// How the check reads the text of one literal or comment: in UTF-8 when
// its bytes are valid UTF-8, else in the source's code page; ASCII alone
// reads alike both ways. A source may mix them, a literal of each.
enum class TextEncoding : unsigned char { kAscii, kUtf8, kCodePage };

TextEncoding EncodingOf(std::string_view text);

// Whether new bytes for a text read so go in UTF-8: each text is written
// back in the encoding it was read in, and ASCII text in the source's
// (source_in_utf8, WrittenInUtf8).
inline bool WritesInUtf8(TextEncoding read, bool source_in_utf8) {
  return read == TextEncoding::kAscii ? source_in_utf8 : read == TextEncoding::kUtf8;
}

// Sets bytes to word, given in UTF-8, as a text written in UTF-8 or in
// page holds it. False when a character of word is not in page.
bool EncodeForSource(std::string_view word, bool in_utf8, const CodePage& page, Text& bytes);

// What in bytes would end the literal (in_comment false) or comment they
// are put in, or the line, or the source, without reading it again.
EditRefusal RefuseOnSight(std::string_view bytes, bool in_comment);

// The reason for an edit with bytes after which the source reads
// otherwise (VerifyEdits): what in them can start a comment, if anything.
EditRefusal WhyReadOtherwise(std::string_view bytes);

// Sets edited to source with the edits made, their lines those of reading.
// The edits are in the order of the source and do not overlap; false, and
// edited undefined, when one does not lie on its line.
bool ApplyEdits(std::string_view source, Syntax reading, const std::vector<TextEdit>& edits,
                Text& edited);

// Reads before and after, and sets same to whether, in every reading of
// the code and with the comments read too, they have the same logical
// lines, made of the same physical lines, with the same literals and
// comments starting on the same lines, and the texts of after are those of
// before with the edits made (their lines those of reading; the DOS
// reading sees only those before a byte 26). Each edit must lie inside a
// literal or a comment of every reading; but for words found reading as
// BASIC does, the DOS reading need only keep its literals and comments as
// they were: in `REM IT'S` it starts the comment at the apostrophe, and
// the word before it, comment text to BASIC, is code to it that no record
// shows. A program's code is what BASIC reads as code, so an edit is never
// made there. Returns 0, or the system's error code.
int VerifyEdits(std::string_view before, std::string_view after, Syntax reading,
                const std::vector<TextEdit>& edits, bool& same);

// Edits handed out one at a time, in the order of the source, for a
// source whose edits are too many to hold (basic/edit_spill.h keeps them
// in a file).
class TextEditFeed {
 public:
  virtual ~TextEditFeed() = default;
  // Sets edit to the next edit, got to false when none is left. Returns
  // 0, or the system's error code.
  virtual int Next(TextEdit& edit, bool& got) = 0;
};

// One reading of VerifyEdits, with before and after read as streams (so
// that neither need be held) and the edits from feed, their lines those of
// each: the proof holds when it gives same for the DOS reading and the
// BASIC one alike, their words having been found reading as reading does.
// Returns 0, or the system's error code.
int VerifyFedEdits(SourceInput before, SourceInput after, Syntax reading, Syntax each,
                   TextEditFeed& feed, bool& same);

// The same with the edits held where they are (their lines those of
// each), their bytes not copied.
int VerifyHeldEdits(SourceInput before, SourceInput after, Syntax reading, Syntax each,
                    std::span<const TextEdit* const> edits, bool& same);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_TEXT_EDITS_H_
