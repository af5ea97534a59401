#include "basic/read_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace quorvane {

namespace {

// Chunks are read to a cache-line boundary: the system copies into a
// buffer several times slower on some machines when it is not aligned so.
constexpr std::size_t kAlignment = 64;

char* AlignUp(char* at) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  return at + ((kAlignment - address % kAlignment) % kAlignment);
}

}  // namespace

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : Block_(std::exchange(other.Block_, nullptr)), Bytes_(std::exchange(other.Bytes_, nullptr)) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
  std::swap(Block_, other.Block_);
  std::swap(Bytes_, other.Bytes_);
  return *this;
}

ReadBuffer::~ReadBuffer() { std::free(Block_); }

void ReadBuffer::Resize(std::size_t size, std::size_t kept) {
  const std::size_t was_at = static_cast<std::size_t>(Bytes_ - Block_);
  void* const grown = std::realloc(Block_, size + kAlignment - 1);
  if (grown == nullptr) throw std::bad_alloc();
  Block_ = static_cast<char*>(grown);
  Bytes_ = AlignUp(Block_);
  // Moved pages keep their place in a page, and with it the alignment; a
  // short block copied elsewhere may have to move its bytes to it.
  if (Bytes_ != Block_ + was_at && kept != 0) std::memmove(Bytes_, Block_ + was_at, kept);
}

}  // namespace quorvane
