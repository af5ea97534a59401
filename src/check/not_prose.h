// Text in a literal or comment that is not prose: a URL or an e-mail
// address, a path, a file name with an extension (setup.exe, *.TXT,
// data\level1.dat), a hexadecimal number (&H1F, 0x1f, #FF8000), a name
// after "$" ($HOME), a call written as C (fclose(han);), or encoded
// data (five of one letter in a row, or a long run without blanks whose
// letters change case at every other step, or that mixes both cases with
// digits, or letters packed among digits and symbols), or code in braces
// (C's blocks, a template's fields). Its words are not checked.
#ifndef QUORVANE_CHECK_NOT_PROSE_H_
#define QUORVANE_CHECK_NOT_PROSE_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

// Whether the byte at offset of text stands in a piece that is not prose.
// A piece runs between blanks, quotes and the separators | , ; ( ) < > =.
bool InNotProse(std::string_view text, std::size_t offset);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_NOT_PROSE_H_
