#include "text/padded_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "text/block_masks.h"

namespace quorvane {

PaddedText::PaddedText(PaddedText&& other) noexcept
    : Bytes_(std::exchange(other.Bytes_, nullptr)),
      Size_(std::exchange(other.Size_, 0)),
      Capacity_(std::exchange(other.Capacity_, 0)) {}

PaddedText& PaddedText::operator=(PaddedText&& other) noexcept {
  std::swap(Bytes_, other.Bytes_);
  std::swap(Size_, other.Size_);
  std::swap(Capacity_, other.Capacity_);
  return *this;
}

PaddedText::~PaddedText() { std::free(Bytes_); }

// Doubling keeps the copies of a short text few; a long one is moved page
// by page, and the pages past the text are never touched.
void PaddedText::Reserve(std::size_t size) {
  if (Bytes_ != nullptr && size <= Capacity_) return;
  std::size_t capacity = Capacity_ < 64 ? 64 : 2 * Capacity_;
  if (capacity < size) capacity = size;
  void* const grown = std::realloc(Bytes_, capacity + kBlockReadSize);
  if (grown == nullptr) throw std::bad_alloc();
  Bytes_ = static_cast<char*>(grown);
  Capacity_ = capacity;
}

void PaddedText::Append(std::string_view bytes) {
  Reserve(Size_ + bytes.size());
  if (!bytes.empty()) std::memcpy(Bytes_ + Size_, bytes.data(), bytes.size());
  Size_ += bytes.size();
}

void PaddedText::Seal() {
  Reserve(Size_);
  std::memset(Bytes_ + Size_, 0, kBlockReadSize);
}

const char* PaddedText::ReadableEnd() const { return Bytes_ + Size_ + kBlockReadSize; }

}  // namespace quorvane
