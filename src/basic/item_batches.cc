#include "basic/item_batches.h"

namespace quorvane {

void ItemBatches::Start(const SourceReading& reading) {
  Items.clear();
  ItemsBefore = 0;
  More = ScanUpTo(reading.Line, reading.Rules, kItemsAtATime, false, Paused_, *this, CommentAt);
}

bool ItemBatches::Next(const SourceReading& reading) {
  if (!More) return false;
  Items.clear();
  ItemsBefore += kItemsAtATime;
  More = ScanUpTo(reading.Line, reading.Rules, kItemsAtATime, true, Paused_, *this, CommentAt);
  return true;
}

void ItemBatches::Clear() {
  Items.clear();
  ItemsBefore = 0;
  More = false;
  CommentAt = 0;
}

}  // namespace quorvane
