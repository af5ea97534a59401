#include "source/read_buffer.h"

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
    : block_(std::exchange(other.block_, nullptr)), bytes_(std::exchange(other.bytes_, nullptr)) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
  std::swap(block_, other.block_);
  std::swap(bytes_, other.bytes_);
  return *this;
}

ReadBuffer::~ReadBuffer() { std::free(block_); }

void ReadBuffer::Resize(std::size_t size, std::size_t kept) {
  const std::size_t was_at = static_cast<std::size_t>(bytes_ - block_);
  void* const grown = std::realloc(block_, size + kAlignment - 1);
  if (grown == nullptr) throw std::bad_alloc();
  block_ = static_cast<char*>(grown);
  bytes_ = AlignUp(block_);
  // Moved pages keep their place in a page, and with it the alignment; a
  // short block copied elsewhere may have to move its bytes to it.
  if (bytes_ != block_ + was_at && kept != 0) std::memmove(bytes_, block_ + was_at, kept);
}

}  // namespace quorvane
