// The items of a logical line: where each string literal and comment the
// scanner finds stands in it, and what takes them as they are found (the
// record writer, or a list of the line's items for a reader that needs
// them all at once, as the check, the template and the translation do to
// tell the role of each literal from its statement).
#ifndef QUORVANE_BASIC_LINE_ITEMS_H_
#define QUORVANE_BASIC_LINE_ITEMS_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/block_types.h"

namespace quorvane {

struct LineMasks;  // basic/line_walk.h

// A logical line as the scanner reads it: its bytes, the masks of its
// blocks where the line walk made them (null: the scanner classifies
// them itself with Classifier), and the end of the bytes that may be read
// past it: the blocks from any of its bytes on, a block and two bytes each
// (kBlockReadSize), lie before ReadableEnd.
struct LineBytes {
  std::string_view Text;
  const LineMasks* Marks = nullptr;
  const char* ReadableEnd = nullptr;
  BlockClassifier Classifier = BlockClassifier::kPortable;
};

// Where a literal (the bytes between its quotes) or a comment (from its
// marker on) stands in a logical line: the item a record shows.
// (16 bytes: a line of tiny literals holds an item for every few bytes.)
struct LineItem {
  std::size_t Offset = 0;  // of its first byte, from 0
  std::size_t Length : 61 = 0;
  bool Comment : 1 = false;
  std::size_t Marker : 2 = 0;  // of a comment: the length of its marker, ' or REM
};
static_assert(sizeof(std::size_t) != 8 || sizeof(LineItem) == 16);

// The most items a reader of a line a batch at a time is handed at once
// (basic/item_batches.h).
inline constexpr std::size_t kItemsAtATime = 1024;

// What takes the items of a line, one at a time in their order, as the
// scanner finds them, so that a line of many items needs no room for all
// of them unless its reader keeps them.
class ItemConsumer {
 public:
  virtual void Take(const LineBytes& line, const LineItem& item) = 0;

 protected:
  ~ItemConsumer() = default;
};

// The items of a line, kept: Items is cleared by whoever starts a line.
class LineItems final : public ItemConsumer {
 public:
  void Take(const LineBytes&, const LineItem& item) override { Items.push_back(item); }

  std::vector<LineItem> Items;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_LINE_ITEMS_H_
