// The searches the scanner's rules make in a line, for the quote, the
// apostrophe and REM, all in the classifier's masks: the first marker of
// a kind at or after a start, counted from 1 as the text searches count,
// or 0.
#ifndef QUORVANE_BASIC_MARK_SEARCHES_H_
#define QUORVANE_BASIC_MARK_SEARCHES_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basic/line_walk.h"
#include "basic/markers.h"
#include "text/block_masks.h"
#include "text/text.h"

namespace quorvane {

// In a line the walk handed out with its masks: a look at them each, at the
// first of them for a line shorter than a block and at both for a longer one.
struct MarkSearches {
  const LineMasks& Marks;

  Position Quote(Position start) const { return FindMark(Marks.Quote[0], start); }
  Position Apostrophe(Position start) const { return FindMark(Marks.Apostrophe[0], start); }
  Position Rem(Position start) const { return FindMark(Marks.Rem[0], start); }
};

struct WideMarkSearches {
  const LineMasks& Marks;

  Position Quote(Position start) const { return FindWideMark(Marks.Quote, start); }
  Position Apostrophe(Position start) const { return FindWideMark(Marks.Apostrophe, start); }
  Position Rem(Position start) const { return FindWideMark(Marks.Rem, start); }
};

// In any other line, of any length: its blocks are classified as the
// searches reach them. The first kBatch blocks are classified together,
// once for all three kinds, which is the whole of most lines; beyond them
// each kind keeps the masks of the blocks it looked at last. A kind's
// searches only go on in the line, so each block is classified about once
// a kind, and a line costs time in proportion to its length.
// The kBlockReadSize bytes from any byte of the line on must be readable,
// and those past its end must make no marker with its last ones (a line
// end or zeros do not).
class ClassifiedSearches {
 public:
  ClassifiedSearches(std::string_view line, BlockClassifier classifier)
      : Line_(line),
        Classifier_(classifier),
        Blocks_((line.size() + kBlockSize - 1) / kBlockSize),
        InLastBlock_(LowBits(line.size() - (Blocks_ == 0 ? 0 : Blocks_ - 1) * kBlockSize)) {}

  Position Quote(Position start) { return Find(Kind::kQuote, Quote_, start); }
  Position Apostrophe(Position start) { return Find(Kind::kApostrophe, Apostrophe_, start); }
  Position Rem(Position start) { return Find(Kind::kRem, Rem_, start); }

 private:
  // Blocks classified at a time.
  static constexpr std::size_t kBatch = 16;

  enum class Kind { kQuote, kApostrophe, kRem };

  // A kind's masks of the blocks from first on, past the first kBatch.
  struct Batch {
    std::size_t First = 0;
    std::size_t Count = 0;
    std::uint64_t Bits[kBatch];  // set as blocks are classified
  };

  static std::uint64_t BitsOf(Kind kind, const BlockMasks& masks) {
    switch (kind) {
      case Kind::kQuote:
        return masks.Bytes[kQuoteBits];
      case Kind::kApostrophe:
        return masks.Bytes[kApostropheBits];
      case Kind::kRem:
        return masks.Word;
    }
    return 0;
  }

  // Classifies the blocks from block on, at most kBatch of them, into
  // masks, and returns how many.
  std::size_t Classify(std::size_t block, BlockMasks* masks) const {
    const std::size_t count = Blocks_ - block < kBatch ? Blocks_ - block : kBatch;
    ClassifyBlocks(Classifier_, Line_.data() + block * kBlockSize, count, '\n', kMarkerPattern,
                   masks);
    return count;
  }

  // The bits of the kind in block, of the bytes of the line.
  std::uint64_t BitsOf(Kind kind, Batch& batch, std::size_t block) {
    std::uint64_t bits;
    if (block < kBatch) {
      if (HeadCount_ == 0) HeadCount_ = Classify(0, Head_);
      bits = BitsOf(kind, Head_[block]);
    } else {
      if (block - batch.First >= batch.Count) {
        BlockMasks masks[kBatch];
        batch.First = block;
        batch.Count = Classify(block, masks);
        for (std::size_t i = 0; i < batch.Count; ++i) batch.Bits[i] = BitsOf(kind, masks[i]);
      }
      bits = batch.Bits[block - batch.First];
    }
    return block + 1 == Blocks_ ? bits & InLastBlock_ : bits;
  }

  Position Find(Kind kind, Batch& batch, Position start) {
    if (start < 1 || start > Line_.size()) return 0;
    std::size_t block = (start - 1) / kBlockSize;
    std::uint64_t bits = BitsOf(kind, batch, block) & ~LowBits((start - 1) % kBlockSize);
    while (bits == 0) {
      if (++block == Blocks_) return 0;
      bits = BitsOf(kind, batch, block);
    }
    return block * kBlockSize + static_cast<std::size_t>(std::countr_zero(bits)) + 1;
  }

  std::string_view Line_;
  BlockClassifier Classifier_;
  std::size_t Blocks_;
  std::uint64_t InLastBlock_;
  std::size_t HeadCount_ = 0;
  BlockMasks Head_[kBatch];  // of the first blocks, set once classified
  Batch Quote_;
  Batch Apostrophe_;
  Batch Rem_;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_MARK_SEARCHES_H_
