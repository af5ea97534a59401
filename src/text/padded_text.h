// A text built up piece by piece that may be read kBlockReadSize bytes past
// its end, as the classifier reads a block: the joined text of a continued
// line, which the scanner searches in its masks like any other line.
//
// It grows through realloc, which for a long text moves the pages rather
// than copying them, so that a text holds about its own size in memory
// however it grew.
#ifndef QUORVANE_TEXT_PADDED_TEXT_H_
#define QUORVANE_TEXT_PADDED_TEXT_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

class PaddedText {
 public:
  PaddedText() = default;
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;
  PaddedText(PaddedText&& other) noexcept;
  PaddedText& operator=(PaddedText&& other) noexcept;
  ~PaddedText();

  void Clear() { Size_ = 0; }
  void Append(std::string_view bytes);
  // Sets the padding after the text to zeros: the bytes past the end then
  // make no marker with the text's last ones. Until the next Append.
  void Seal();

  std::string_view View() const { return {Bytes_, Size_}; }
  std::size_t Size() const { return Size_; }
  // The end of the bytes that may be read: past the text by the padding.
  const char* ReadableEnd() const;

 private:
  void Reserve(std::size_t size);

  char* Bytes_ = nullptr;
  std::size_t Size_ = 0;
  std::size_t Capacity_ = 0;  // without the padding
};

}  // namespace quorvane

#endif  // QUORVANE_TEXT_PADDED_TEXT_H_
