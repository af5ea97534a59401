// The comparing writer: new bytes held against an older file before any
// of them is written.
//
// An extract made anew from an unchanged source is mostly the older
// extract's bytes again. While the new bytes so far are the older file's
// first bytes, they are only compared with it; the first byte that
// differs starts the new file, with the matched bytes copied from the
// older one. So an unchanged extract is never written, and its folder is
// never touched for it.
#ifndef QUORVANE_HOST_COMPARISON_H_
#define QUORVANE_HOST_COMPARISON_H_

#include <sys/types.h>

#include <string_view>

#include "text/text.h"

namespace quorvane {

struct Comparison {
  int Handle = -1;  // the older file, read only
  off_t Matched = 0;
};

// Opens the older file at path to compare with. Returns 0, or the
// system's error code.
int OpenComparison(const Text& path, Comparison& comparison);

// Takes from the front of bytes those that are the older file's next
// bytes; differs tells whether the first byte left, if any, is not.
// Returns 0, or the system's error code.
int CompareNext(Comparison& comparison, std::string_view& bytes, bool& differs);

// Whether the older file holds more bytes than were matched.
int HasMoreBytes(const Comparison& comparison, bool& more);

// Writes the matched bytes, read from the older file, to the file into.
int CopyMatched(const Comparison& comparison, int into);

void CloseComparison(Comparison& comparison);

}  // namespace quorvane

#endif  // QUORVANE_HOST_COMPARISON_H_
