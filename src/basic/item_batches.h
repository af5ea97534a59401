// The items of a logical line a batch at a time: for a reader that needs
// the items of a batch together (the spell check reads the roles of a
// line's literals from them) but must not keep all those of a line of
// very many, whose memory then follows the line, not its items.
#ifndef QUORVANE_BASIC_ITEM_BATCHES_H_
#define QUORVANE_BASIC_ITEM_BATCHES_H_

#include <cstddef>
#include <vector>

#include "basic/line_items.h"
#include "basic/scanner.h"
#include "basic/source_reading.h"
#include "text/text.h"

namespace quorvane {

class ItemBatches final : public ItemConsumer {
 public:
  // Scans the line read last from its start: Items holds its first batch.
  void Start(const SourceReading& reading);
  // Sets Items to the next batch of the line's items, if it has more
  // (More), and returns whether it had.
  bool Next(const SourceReading& reading);
  // Forgets the line, as before a source's first.
  void Clear();

  void Take(const LineBytes&, const LineItem& item) override { Items.push_back(item); }

  std::vector<LineItem> Items;  // at most kItemsAtATime
  std::size_t ItemsBefore = 0;  // the items of the line found before those in Items
  bool More = false;            // whether the line has items after those in Items
  // Where the line's comment marker stands, from 1, or 0; once More is
  // false.
  Position CommentAt = 0;

 private:
  LineScan Paused_;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_ITEM_BATCHES_H_
