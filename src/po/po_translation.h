// Translations written back into a source: each literal whose text a PO
// file translates gets the translation in its place, in the source's code
// page, and every other byte stays. A translation that would change what
// the source's code is, rather than a text of it, is refused.
#ifndef QUORVANE_PO_PO_TRANSLATION_H_
#define QUORVANE_PO_PO_TRANSLATION_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "basic/source_reading.h"
#include "basic/streamed_edits.h"
#include "basic/text_edits.h"
#include "po/po_file.h"
#include "text/characters.h"
#include "text/text.h"

namespace quorvane {

// The classic interpreters refuse a longer line.
inline constexpr std::size_t kLongestClassicLine = 255;

// The translations to use, by the text they translate.
using TranslationIndex = std::unordered_map<Text, const PoMessage*>;

void IndexTranslations(const PoFile& file, TranslationIndex& index);

// A translation at one place of a source.
struct PlacedTranslation {
  const PoMessage* Message = nullptr;
  TextEdit Edit;  // the literal's bytes and what replaces them
  EditRefusal Refusal = EditRefusal::kNone;
  std::size_t LineLength = 0;  // of the edit's physical line, before any edit
};

// How the literals of a source are read and written.
struct SourceWriting {
  const CodePage& Page;  // for text that is not UTF-8
  bool InUtf8;           // the source's text is UTF-8 (WrittenInUtf8), for ASCII literals
  bool AllRoles =
      false;  // translate the literals the code uses too, as the settings' all-words asks
};

// Reads scan.Source and places the translation of each literal that has
// one and reads otherwise, in the source's order; those that cannot go in
// as they are (a quote, a line end, byte 26, a character the code page
// lacks) are refused on sight.
// A literal the code of its statement uses (compares, searches, opens,
// plays or draws: check/literal_roles.h) is left as it is unless AllRoles,
// whatever the file translates it to, and counted in used.
void PlaceTranslations(SourceReading& scan, const TranslationIndex& index,
                       const SourceWriting& writing, std::vector<PlacedTranslation>& placed,
                       std::size_t& used);

// Sets edited to source with the translations not refused made, placed as
// reading read the source. Each after which the source, read again, would
// not give the old texts with only that one replaced is refused. Returns
// 0, or the system's error code.
int MakeTranslations(std::string_view source, Syntax reading,
                     std::vector<PlacedTranslation>& placed, Text& edited);

// MakeTranslations for the source open at handle source (surveyed), its
// new bytes written to out, neither held: held is set when the
// translations do not all go in together (or out cannot be written), and
// MakeTranslations must then find those to refuse, with the source held.
// Returns 0, or the system's error code.
int MakeTranslationsInFile(int source, const EditSurvey& survey, Syntax reading,
                           std::vector<PlacedTranslation>& placed, int out, bool& held);

// A physical line that a translation made longer than the classic
// interpreters take.
struct LongLine {
  std::int64_t Line;
  std::size_t Length;
};

std::vector<LongLine> LinesGrownTooLong(const std::vector<PlacedTranslation>& placed);

}  // namespace quorvane

#endif  // QUORVANE_PO_PO_TRANSLATION_H_
