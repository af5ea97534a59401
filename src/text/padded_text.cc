#include "text/padded_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "text/block_masks.h"

namespace quorvane {

PaddedText::PaddedText(PaddedText&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

PaddedText& PaddedText::operator=(PaddedText&& other) noexcept {
  std::swap(bytes_, other.bytes_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

PaddedText::~PaddedText() { std::free(bytes_); }

// Doubling keeps the copies of a short text few; a long one is moved page
// by page, and the pages past the text are never touched.
void PaddedText::Reserve(std::size_t size) {
  if (bytes_ != nullptr && size <= capacity_) return;
  std::size_t capacity = capacity_ < 64 ? 64 : 2 * capacity_;
  if (capacity < size) capacity = size;
  void* const grown = std::realloc(bytes_, capacity + kBlockReadSize);
  if (grown == nullptr) throw std::bad_alloc();
  bytes_ = static_cast<char*>(grown);
  capacity_ = capacity;
}

void PaddedText::Append(std::string_view bytes) {
  Reserve(size_ + bytes.size());
  if (!bytes.empty()) std::memcpy(bytes_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void PaddedText::Seal() {
  Reserve(size_);
  std::memset(bytes_ + size_, 0, kBlockReadSize);
}

const char* PaddedText::ReadableEnd() const { return bytes_ + size_ + kBlockReadSize; }

}  // namespace quorvane
