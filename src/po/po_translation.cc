#include "po/po_translation.h"

#include "basic/line_loop.h"
#include "basic/scanner.h"
#include "basic/streamed_edits.h"
#include "check/literal_roles.h"
#include "po/po_template.h"

namespace quorvane {

namespace {

// The length of a physical line of the logical line read last.
std::size_t PhysicalLength(const SourceReading& scan, std::int64_t line) {
  if (!IsJoinedLine(scan)) return scan.Line.Text.size();
  const PhysicalStarts& starts = scan.ContinuedStarts;
  const std::int64_t first = scan.PhysicalLineNumber - static_cast<std::int64_t>(starts.Count());
  const auto later = static_cast<std::size_t>(line - first);
  const std::size_t begin = later == 0 ? 0 : starts.Start(later - 1);
  const std::size_t end = later < starts.Count() ? starts.Start(later) : scan.Line.Text.size();
  return end - begin;
}

// The literal's new bytes, in the encoding its old ones were read in.
EditRefusal RefusalOf(const Text& msgstr, std::string_view old_bytes, const SourceWriting& writing,
                      Text& bytes) {
  const bool in_utf8 = WritesInUtf8(EncodingOf(old_bytes), writing.InUtf8);
  if (!EncodeForSource(msgstr, in_utf8, writing.Page, bytes)) {
    // A line end or byte 26 is named as such, before the code page.
    const EditRefusal seen = RefuseOnSight(msgstr, false);
    return seen != EditRefusal::kNone ? seen : EditRefusal::kCodePage;
  }
  return RefuseOnSight(bytes, false);
}

void PlaceLiteral(const SourceReading& scan, const LineItem& item, const PoMessage& message,
                  const SourceWriting& writing, std::vector<PlacedTranslation>& placed) {
  PlacedTranslation translation;
  translation.Message = &message;
  const std::string_view old_bytes = scan.Line.Text.substr(item.Offset, item.Length);
  translation.Refusal = RefusalOf(message.Msgstr, old_bytes, writing, translation.Edit.Bytes);
  if (translation.Refusal == EditRefusal::kNone && translation.Edit.Bytes == old_bytes) return;
  const PhysicalPlace place = PlaceInSource(scan, item.Offset);
  translation.Edit.Line = place.Line;
  translation.Edit.Column = place.Column;
  translation.Edit.Length = item.Length;
  translation.LineLength = PhysicalLength(scan, place.Line);
  placed.push_back(std::move(translation));
}

// Sets same to whether source with edits made reads as it should, and
// edited to it.
int TryEdits(std::string_view source, Syntax reading, const std::vector<TextEdit>& edits,
             Text& edited, bool& same) {
  same = ApplyEdits(source, reading, edits, edited);
  if (!same) return 0;
  return VerifyEdits(source, edited, reading, edits, same);
}

// Tries the translations not refused together: their bytes are moved to
// the edits for the while and back, as a translation may be longer than
// any line of the source.
int TryTranslations(std::string_view source, Syntax reading, std::vector<PlacedTranslation>& placed,
                    Text& edited, bool& same) {
  std::vector<TextEdit> edits;
  edits.reserve(placed.size());
  for (PlacedTranslation& translation : placed) {
    if (translation.Refusal == EditRefusal::kNone) edits.push_back(std::move(translation.Edit));
  }
  const int error = TryEdits(source, reading, edits, edited, same);
  std::size_t next = 0;
  for (PlacedTranslation& translation : placed) {
    if (translation.Refusal == EditRefusal::kNone) translation.Edit = std::move(edits[next++]);
  }
  return error;
}

}  // namespace

void IndexTranslations(const PoFile& file, TranslationIndex& index) {
  index.clear();
  for (const PoMessage& message : file.Messages) {
    if (IsTranslated(message)) index.emplace(message.Msgid, &message);
  }
}

void PlaceTranslations(SourceReading& scan, const TranslationIndex& index,
                       const SourceWriting& writing, std::vector<PlacedTranslation>& placed,
                       std::size_t& used) {
  Text msgid;
  ProgramRoles roles;
  LineItems items;
  while (NextLogicalLine(scan)) {
    ScanItems(scan, items);
    if (!writing.AllRoles) FindLiteralRoles(scan.Line.Text, items.Items, roles, roles.OfLine);
    for (std::size_t i = 0; i < items.Items.size(); ++i) {
      const LineItem& item = items.Items[i];
      if (item.Comment || ReadLiteral(scan, item, writing.Page, msgid) != LiteralFit::kCarried) {
        continue;
      }
      const auto found = index.find(msgid);
      if (found == index.end()) continue;
      const LiteralRole role = writing.AllRoles ? LiteralRole::kProse : roles.OfLine[i];
      if (role != LiteralRole::kProse && role != LiteralRole::kLetter) {
        ++used;
        continue;
      }
      PlaceLiteral(scan, item, *found->second, writing, placed);
    }
  }
}

// All the translations are tried together first; only when the source
// would read otherwise is each tried alone, to find those to refuse.
int MakeTranslations(std::string_view source, Syntax reading,
                     std::vector<PlacedTranslation>& placed, Text& edited) {
  bool same = false;
  if (const int error = TryTranslations(source, reading, placed, edited, same)) return error;
  if (same) return 0;
  for (PlacedTranslation& translation : placed) {
    if (translation.Refusal != EditRefusal::kNone) continue;
    if (const int error = TryEdits(source, reading, {translation.Edit}, edited, same)) return error;
    if (!same) translation.Refusal = WhyReadOtherwise(translation.Edit.Bytes);
  }
  if (const int error = TryTranslations(source, reading, placed, edited, same)) return error;
  if (same) return 0;
  // Each alone is sound, but not all of them together.
  for (PlacedTranslation& translation : placed) {
    if (translation.Refusal == EditRefusal::kNone) translation.Refusal = EditRefusal::kCodeChanged;
  }
  edited.assign(source);
  return 0;
}

namespace {

int TryStreamed(int source, const EditSurvey& survey, Syntax reading,
                const std::vector<const TextEdit*>& edits, int out, bool& held) {
  bool applied = false;
  std::size_t dos_edits = 0;
  held = true;
  if (ApplyHeldEdits(source, survey, reading, edits, out, applied, dos_edits) != 0 || !applied)
    return 0;  // the held way finds what failed, and says it
  for (const Syntax each : {Syntax::kDos, Syntax::kBasic}) {
    if (each != reading && !ReadingsShareLines(survey)) return 0;
    const std::size_t count =
        reading == Syntax::kBasic && each == Syntax::kDos ? dos_edits : edits.size();
    SourceInput before(source);
    SourceInput after(out);
    int error = before.Rewind();
    if (error == 0) error = after.Rewind();
    bool same = false;
    if (error == 0)
      error = VerifyHeldEdits(before, after, reading, each,
                              std::span<const TextEdit* const>(edits).first(count), same);
    if (error != 0) return error;
    if (!same) return 0;
  }
  held = false;
  return 0;
}

}  // namespace

int MakeTranslationsInFile(int source, const EditSurvey& survey, Syntax reading,
                           std::vector<PlacedTranslation>& placed, int out, bool& held) {
  // Where they stand: a source may have a million of them.
  std::vector<const TextEdit*> edits;
  edits.reserve(placed.size());
  for (const PlacedTranslation& translation : placed) {
    if (translation.Refusal == EditRefusal::kNone) edits.push_back(&translation.Edit);
  }
  return TryStreamed(source, survey, reading, edits, out, held);
}

std::vector<LongLine> LinesGrownTooLong(const std::vector<PlacedTranslation>& placed) {
  std::vector<LongLine> long_lines;
  for (std::size_t i = 0; i < placed.size();) {
    const std::int64_t line = placed[i].Edit.Line;
    const std::size_t old_length = placed[i].LineLength;
    std::size_t length = old_length;
    for (; i < placed.size() && placed[i].Edit.Line == line; ++i) {
      const PlacedTranslation& translation = placed[i];
      if (translation.Refusal != EditRefusal::kNone) continue;
      length = length - translation.Edit.Length + translation.Edit.Bytes.size();
    }
    if (length > kLongestClassicLine && length > old_length) long_lines.push_back({line, length});
  }
  return long_lines;
}

}  // namespace quorvane
