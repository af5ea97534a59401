// Where the physical lines after the first of a joined line start in it,
// kept in little memory: a line of a million "_" lines has a million
// starts. They are bits, a start a one after a zero for each byte of the
// joined line before it since the start before, so that a start costs one
// bit and a byte of the line another; the starts of empty physical lines
// repeat the offset of the next.
#ifndef QUORVANE_BASIC_PHYSICAL_STARTS_H_
#define QUORVANE_BASIC_PHYSICAL_STARTS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane {

class PhysicalStarts {
 public:
  void Clear();
  // Adds the start at offset, at or after every start added.
  void Add(std::size_t offset);

  std::size_t Count() const { return Count_; }
  // The start of physical line k after the first, from 0.
  std::size_t Start(std::size_t k) const;
  // The starts at or before offset.
  std::size_t CountUpTo(std::size_t offset) const;

 private:
  // The position of bit n among those set (one) or clear (zero), from 0.
  std::size_t Select(std::size_t n, bool one) const;
  void Index() const;

  std::vector<std::uint64_t> Bits_;
  std::size_t BitCount_ = 0;
  std::size_t Count_ = 0;  // the ones
  std::size_t Last_ = 0;   // the latest start
  // The ones before each run of kIndexWords words, made for the first
  // question after a change.
  mutable std::vector<std::size_t> OnesBefore_;
  mutable bool Indexed_ = false;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_PHYSICAL_STARTS_H_
