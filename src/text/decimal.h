// Line numbers as decimal text, made where they are wanted. A record
// starts with one, so it is made once a record: from the end, two digits a
// step, after its length is known, and without a branch that depends on
// the digits.
#ifndef QUORVANE_TEXT_DECIMAL_H_
#define QUORVANE_TEXT_DECIMAL_H_

#include <cstddef>
#include <cstdint>

namespace quorvane {

// The most bytes PutDecimal writes: a minus and 19 digits.
inline constexpr std::size_t kLongestDecimal = 20;

// Writes value in decimal at into, as NumberText has it, and returns the
// end of what it wrote.
char* PutDecimal(char* into, std::int64_t value);

}  // namespace quorvane

#endif  // QUORVANE_TEXT_DECIMAL_H_
