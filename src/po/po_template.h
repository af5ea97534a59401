// A PO template of the literals of BASIC sources, for translators: what
// xgettext writes for the languages it knows. Each distinct literal text is
// an entry, in the order it first appears, with a reference to every place
// it stands and, with the comments switch, the comments of its lines as
// notes for the translator. The texts are read as the spell check reads
// them: UTF-8 where the bytes are UTF-8, else in the source's code page.
#ifndef QUORVANE_PO_PO_TEMPLATE_H_
#define QUORVANE_PO_PO_TEMPLATE_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "basic/basic_rules.h"
#include "basic/source_reading.h"
#include "check/literal_roles.h"
#include "text/characters.h"
#include "text/charset.h"
#include "text/text.h"

namespace quorvane {

// A place of a literal, "SOURCE:LINE" in the template: the index of its
// source's name in PoTemplate::ReferenceNames (24 bits: a command line
// holds fewer names) and its physical line (40 bits: a source of more
// lines would be over a tebibyte), in 8 bytes, for a literal may stand in
// millions of places.
struct PoPlace {
  static constexpr int kLineBits = 40;
  PoPlace(std::uint32_t source, std::int64_t line)
      : Packed((static_cast<std::uint64_t>(source) << kLineBits) |
               (static_cast<std::uint64_t>(line) & ((std::uint64_t{1} << kLineBits) - 1))) {}
  std::uint32_t Source() const { return static_cast<std::uint32_t>(Packed >> kLineBits); }
  std::int64_t Line() const {
    return static_cast<std::int64_t>(Packed & ((std::uint64_t{1} << kLineBits) - 1));
  }
  bool operator==(const PoPlace&) const = default;
  std::uint64_t Packed;
};

struct PoEntry {
  Text Msgid;                       // the literal's text, in UTF-8
  std::vector<Text> Notes;          // the comments of its lines, in UTF-8
  std::vector<PoPlace> References;  // "SOURCE:LINE", the physical line
  // Whether one of its places at least is prose: the others are literals
  // the code uses (compares, searches, opens, plays or draws), which a
  // translation would change the program with.
  bool Prose = false;
  // Kept though no place is prose: a source of one of its places asked
  // for the literals the code uses too (all-words).
  bool Kept = false;
  // The place of its latest note of a BASIC line (PoPlace::Packed).
  std::uint64_t LastBasicPlace = ~std::uint64_t{0};
};

// How the texts of one source are read.
struct TextReading {
  Text SourcePath;  // the source as opened, for the references
  CodePage Page;    // for text that is not UTF-8
  Text PageName;
  Syntax Reading = Syntax::kBasic;  // which comments a line has, as the check reads it
  bool AllWords = false;            // keep the literals that are no prose too
  bool AllRoles = false;  // keep the literals the code uses too, each with a note of what it does
};

struct PoTemplate {
  // In the order of first appearance; a deque, so that an entry's text
  // stays where it is as entries are added, and ByText can point to it.
  std::deque<PoEntry> Entries;
  std::unordered_map<std::string_view, std::size_t> ByText;  // msgid: its entry
  // A hash of each entry's number with each of its notes (but those of
  // BASIC lines, see BasicNoteKeys), so that a note
  // is added once without a search of all the entry's notes: a literal of
  // a thousand lines has a thousand notes. On a hash seen already, the
  // notes are searched.
  std::unordered_set<std::uint64_t> NoteKeys;
  // Whether the notes of BASIC lines have keys there too (a source was
  // read twice).
  bool BasicNoteKeys = false;
  std::vector<Text> Sources;  // each source with its code page and reading
  // The names of the sources in references, each once, by index.
  std::vector<Text> ReferenceNames;
  std::unordered_map<Text, std::uint32_t> ReferenceIndex;
  LetterClass Letters;
  // Literals left out because gettext's tools could not carry them
  // through a translation and back.
  std::size_t WithControlBytes = 0;  // a control byte other than tab
  std::size_t AcrossLines = 0;       // a literal that runs on over a continued line
  ProgramRoles Roles;                // room for the roles of a line's literals
};

// The entries no place of which is prose, left out of the template unless
// all are asked for, for the run or for a source of theirs.
std::size_t EntriesTheCodeUses(const PoTemplate& po);

// Whether a literal can be carried through a translation and back.
enum class LiteralFit { kCarried, kControlByte, kAcrossLines };

// The text of the literal item of scan.Line.Text in UTF-8, and whether
// it can be carried: gettext's tools drop control bytes other than tab, and
// a line end cannot be written back inside a literal. A byte the code page
// leaves undefined counts as a control byte: it would not come back.
LiteralFit ReadLiteral(const SourceReading& scan, const LineItem& item, const CodePage& page,
                       Text& utf8);

// Reads scan.Source logical line by logical line and adds its literals to
// the template. A literal the code of its statement uses (one it compares,
// searches with INSTR, opens as a file, plays or draws) is no text for
// translators: an entry only such places have is left out
// of the template, unless AllRoles keeps it with a note of what the code
// does with it and where ("compared at line 150"). Returns when the source
// is at its end.
void AddSourceTexts(SourceReading& scan, const TextReading& reading, PoTemplate& po);

// Whether a literal's text, in UTF-8, is for translators: a letter of it
// stands in prose, as the check reads it, not in a URL, a file name, a
// path, a hexadecimal number or encoded data (check/not_prose.h). The
// template takes only such texts unless all the words are asked for.
bool IsForTranslators(PoTemplate& po, std::string_view text);

// The whole template, its header dated creation_date ("YYYY-MM-DD HH:MM+0000");
// with keep_roles the entries no place of which is prose too, else those
// of them kept for their sources. It is handed to emit a piece at a time
// (about a quarter of a mebibyte each), never made whole; false from emit
// stops it.
void EmitTemplate(const PoTemplate& po, std::string_view creation_date, bool keep_roles,
                  const std::function<bool(std::string_view)>& emit);

// The date and time of seconds since 1970 in UTC, as PO headers write it.
Text PoDate(std::int64_t seconds);

// text between double quotes, with backslash, double quote, tab and line
// end escaped as PO requires.
Text PoQuoted(std::string_view text);
void AppendPoQuoted(std::string_view text, Text& quoted);
// The same without the double quotes.
void AppendPoEscaped(std::string_view text, Text& quoted);

}  // namespace quorvane

#endif  // QUORVANE_PO_PO_TEMPLATE_H_
