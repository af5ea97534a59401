// Line numbers as decimal text, made where they are wanted. A record
// starts with one, so it is made once a record, two digits a step, after
// its length is known.
#ifndef QUORVANE_TEXT_DECIMAL_H_
#define QUORVANE_TEXT_DECIMAL_H_

#include <cstddef>
#include <cstdint>

namespace quorvane {

// The most bytes PutDecimal writes: a minus and 19 digits.
inline constexpr std::size_t kLongestDecimal = 20;

// Writes value in decimal at into, as NumberText has it, and returns the
// end of it. It may write up to 8 bytes at into however short the number,
// and so needs room for at least that many.
char* PutDecimal(char* into, std::int64_t value);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_DECIMAL_H_
