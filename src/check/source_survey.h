// A first reading of a source, before its check, for what holds for all
// of it: its code page, and whether it may hold directives, whose ignored
// words hold above them too.
#ifndef QUORVANE_CHECK_SOURCE_SURVEY_H_
#define QUORVANE_CHECK_SOURCE_SURVEY_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "basic/source_input.h"
#include "check/code_page_choice.h"
#include "host/spill_file.h"
#include "text/utf8.h"

namespace quorvane {

// Looks for "quorvane:" in any case across the pieces of a text.
class DirectiveMention {
 public:
  void Read(std::string_view bytes);
  bool found() const { return Found_; }

 private:
  std::size_t Matched_ = 0;  // the bytes of the mention the last bytes read
  bool Found_ = false;
};

// Why a survey failed, when it was the copy of a source that cannot seek.
struct SurveyFailure {
  bool Spill = false;               // the copy could not be made or written
  std::vector<SpillAttempt> Tried;  // the folders the copy was tried in
};

// Reads the source to its end through choice and utf8 (when there are
// they) and mention, and moves it back to its start; a source that cannot
// seek (a pipe) is copied into spill on the way, and input is then
// spill's. Returns 0, or the system's error code, with failure saying more.
int SurveySource(SourceInput& input, SpillFile& spill, CodePageChoice* choice, Utf8Check* utf8,
                 DirectiveMention& mention, SurveyFailure& failure);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SOURCE_SURVEY_H_
