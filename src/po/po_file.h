// A PO file as translators hand it back: its messages, each an original
// text (msgid) and its translation (msgstr), as gettext's msgfmt reads
// them. Obsolete entries (#~) and the other comments are passed over.
#ifndef QUORVANE_PO_PO_FILE_H_
#define QUORVANE_PO_PO_FILE_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

struct PoMessage {
  Text Msgid;                // in UTF-8, its escapes read
  Text Msgstr;               // in UTF-8; empty when not translated
  bool Fuzzy = false;        // flagged for review: not to be used yet
  bool WithContext = false;  // a msgctxt: no literal's entry
  bool Plural = false;       // msgid_plural and msgstr[N]: no literal's entry
  std::size_t Line = 0;      // of its first keyword, from 1
};

struct PoFile {
  std::vector<PoMessage> Messages;  // the header (msgid "") included
};

// Where a PO file cannot be read, and why, in msgfmt's words.
struct PoError {
  std::size_t Line = 0;  // from 1
  Text Reason;
};

// Reads the PO file of bytes. Its texts are taken in the charset its header
// names (UTF-8 when it names none) and handed out in UTF-8. Returns false,
// having set error, at the first fault.
bool ReadPoFile(std::string_view bytes, PoFile& file, PoError& error);

// Whether message carries a translation to use: not the header, not fuzzy,
// not empty, and the entry of a literal.
bool IsTranslated(const PoMessage& message);

}  // namespace quorvane

#endif  // QUORVANE_PO_PO_FILE_H_
