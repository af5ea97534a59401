// Lines about a run on standard error, beside its findings on standard
// output: the summary at the end of a check, and the progress of a long
// one, shown only on a terminal and written over itself.
#ifndef QUORVANE_HOST_STATUS_LINE_H_
#define QUORVANE_HOST_STATUS_LINE_H_

#include <cstddef>
#include <string_view>

namespace quorvane {

// Writes text and a line end to standard error.
void StatusWriteLine(std::string_view text);

// A line of standard error that each Show writes over, blanking what was
// there, when standard error is a terminal; elsewhere it writes nothing.
class ProgressLine {
 public:
  ProgressLine();
  void Show(std::string_view text);
  // Blanks the line and leaves the cursor at its start, so that what comes
  // next on the terminal stands where the progress stood.
  void Clear();

 private:
  bool Terminal_;
  std::size_t Shown_ = 0;  // the length of the text on the line
};

}  // namespace quorvane

#endif  // QUORVANE_HOST_STATUS_LINE_H_
