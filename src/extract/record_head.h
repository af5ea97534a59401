// "12: ", the text every record of line 12 starts with.
//
// Records come line after line, so the head is mostly counted up from the
// one before rather than written anew. It is kept right-aligned in a fixed
// buffer, which lets a record be put together with copies of a fixed size.
#ifndef QUORVANE_EXTRACT_RECORD_HEAD_H_
#define QUORVANE_EXTRACT_RECORD_HEAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvane {

class RecordHead {
 public:
  // Bytes that may be read from the start of a head, whatever its length.
  static constexpr std::size_t kReadable = 32;

  // The head of the records of line number; it holds until the next call.
  std::string_view For(std::int64_t number) {
    if (number != number_ || start_ == kEnd) MakeFor(number);
    return {bytes_.data() + start_, kEnd - start_};
  }

 private:
  // One past the ": " that ends the head; the longest number fits before.
  static constexpr std::size_t kEnd = 24;

  void MakeFor(std::int64_t number);
  void CountUp(int gap);
  void WriteAnew(std::int64_t number);

  std::array<char, kEnd + kReadable> bytes_{};
  std::size_t start_ = kEnd;  // kEnd: no head made yet
  std::int64_t number_ = 0;
};

}  // namespace quorvane

#endif  // QUORVANE_EXTRACT_RECORD_HEAD_H_
