// The edits of a source kept in a spill file rather than in memory, for a
// writer (the fix, the translation) that may make millions of them: each
// kept as it is planned, and read back in the same order, as often as the
// writer needs, a few at a time.
#ifndef QUORVANE_BASIC_EDIT_SPILL_H_
#define QUORVANE_BASIC_EDIT_SPILL_H_

#include <cstddef>

#include "basic/text_edits.h"
#include "host/spill_file.h"
#include "text/text.h"

namespace quorvane {

// An edit and the words it was made for, as the writer's messages name
// them (the word found and the one put in its place).
struct SpilledEdit {
  TextEdit Edit;
  Text Wrong;
  Text Right;
};

class EditSpill {
 public:
  // Makes the file. Returns 0, or the system's error code.
  int Create();

  // Keeps edit after those kept before. Returns 0, or the system's error code.
  int Add(const SpilledEdit& edit);

  // Starts reading the edits from the first. Returns 0, or the system's error code.
  int Rewind();

  // Sets edit to the next edit, got to false after the last. Returns 0,
  // or the system's error code.
  int Next(SpilledEdit& edit, bool& got);

  std::size_t Count() const { return Count_; }

 private:
  int Flush();
  bool Parse(SpilledEdit& edit);

  SpillFile File_;
  Text Buffer_;             // written and not yet flushed, or read and not yet parsed
  std::size_t Parsed_ = 0;  // while reading: the bytes of Buffer_ parsed
  bool Reading_ = false;
  bool Ended_ = false;  // while reading: the file's end was reached
  std::size_t Count_ = 0;
};

// The edits of a spill as a feed for VerifyFedEdits, up to a count of them.
class SpilledFeed final : public TextEditFeed {
 public:
  SpilledFeed(EditSpill& spill, std::size_t limit) : Spill_(spill), Left_(limit) {}
  int Next(TextEdit& edit, bool& got) override;

 private:
  EditSpill& Spill_;
  std::size_t Left_;
  SpilledEdit Read_;
};

}  // namespace quorvane

#endif  // QUORVANE_BASIC_EDIT_SPILL_H_
