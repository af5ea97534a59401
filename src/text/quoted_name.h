// Names and quoted input as messages show them, so that a name cannot
// move the cursor, retitle the terminal or turn its text around: as
// coreutils quotes names in its messages (its shell-escape style), and as
// findings lines show them, where editors read the name back.
#ifndef QUORVANE_TEXT_QUOTED_NAME_H_
#define QUORVANE_TEXT_QUOTED_NAME_H_

#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Whether bytes hold a character a terminal acts on rather than shows: a
// C0 control or DEL, a C1 control (U+0080 to U+009F) or a bidirectional
// control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069).
bool HoldsControlCharacter(std::string_view bytes);

// The length in bytes of the control character (as above) that starts at
// in bytes, or 0 when none does.
std::size_t ControlCharacterAt(std::string_view bytes, std::size_t at);

// A name for a message on standard error, as coreutils quotes one: as it
// is when it holds only letters, digits and the marks of ordinary names
// (a \ among them, the folder separator of DOS names, and a ~ or # but at
// the start);
// else between single quotes, a quote in it as '\'', and each byte of a
// control character (as above) written $'\ooo' outside the quotes.
// "a b" gives 'a b', "a\nb" gives 'a'$'\012''b'.
Text QuotedName(std::string_view name);

// Names so quoted, joined by ", ".
Text QuotedNames(const std::vector<Text>& names);

// Quoted input (a directive, a keyword) for a message on standard error:
// as QuotedName quotes a name, but between single quotes even when it is
// plain, as coreutils quotes an argument ("of" gives 'of').
Text QuotedText(std::string_view text);

// A name for a findings line: as it is, but each byte of a control
// character written \ooo.
Text EscapedName(std::string_view name);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_QUOTED_NAME_H_
