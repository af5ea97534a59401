// The edits of a source made as it is read, for a writer that must not
// hold the source nor the new one: what the edits need to know of the
// whole source first, and the new bytes written to a file as they are
// made (the proof reads both files as streams, VerifyFedEdits). Each gives
// the same result as its counterpart over bytes in memory
// (basic/text_edits.h), or says it cannot, and the writer then holds them.
#ifndef QUORVANE_BASIC_STREAMED_EDITS_H_
#define QUORVANE_BASIC_STREAMED_EDITS_H_

#include <cstddef>
#include <span>

#include "basic/basic_rules.h"
#include "basic/text_edits.h"

namespace quorvane {

// What the edits of a source read as a stream need to know of it first.
struct EditSurvey {
  std::size_t Size = 0;
  bool InUtf8 = false;         // WrittenInUtf8 of the whole source
  std::size_t DosDataEnd = 0;  // the first byte 26, else Size
  bool CrInDosData = false;    // a CR before it
  bool CrInSource = false;     // a CR anywhere
};

// Reads the source at handle, from its start to its end, by offset.
// Returns 0, or the system's error code.
int SurveyForEdits(int handle, EditSurvey& survey);

// Whether the physical lines of the DOS reading are those of the BASIC
// one as far as its data goes: then an edit stands on the same line and
// column in both, and the proof of each reading can take the same edits.
inline bool ReadingsShareLines(const EditSurvey& survey) {
  return survey.CrInDosData == survey.CrInSource;
}

// ApplyEdits for the source at handle (surveyed), the edits from feed,
// the new bytes written to out. Sets applied to false, and out undefined,
// where ApplyEdits would fail; dos_edits to the count of the first edits
// that lie in the DOS reading's data (those that reading sees). Returns 0,
// or the system's error code.
int ApplyFedEdits(int source, const EditSurvey& survey, Syntax reading, TextEditFeed& feed, int out,
                  bool& applied, std::size_t& dos_edits);

// The same with edits held where they are, in the order of the source,
// their bytes not copied (a translation may be longer than any line).
int ApplyHeldEdits(int source, const EditSurvey& survey, Syntax reading,
                   std::span<const TextEdit* const> edits, int out, bool& applied,
                   std::size_t& dos_edits);

}  // namespace quorvane

#endif  // QUORVANE_BASIC_STREAMED_EDITS_H_
