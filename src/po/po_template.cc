#include "po/po_template.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "basic/line_loop.h"
#include "basic/scanner.h"
#include "check/not_prose.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

bool IsControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return (code < 0x20 && byte != '\t') || code == 0x7F;
}

bool HoldsControlByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), IsControlByte);
}

// Reads bytes into utf8 as the check reads them. Returns false when a byte
// is one the code page leaves undefined.
// A byte at a time, with no room taken for the characters: a literal may
// be as long as its line.
bool ReadInUtf8(std::string_view bytes, const CodePage& page, Text& utf8) {
  utf8.clear();
  if (IsUtf8(bytes)) {
    utf8.assign(bytes);
    return true;
  }
  for (const char byte : bytes) {
    const char32_t code = page.Codes[static_cast<unsigned char>(byte)];
    if (code == kNoCharacter) return false;
    AppendUtf8(code, utf8);
  }
  return true;
}

bool IsAsciiLetter(char32_t code) { return (code | 0x20) >= 'a' && (code | 0x20) <= 'z'; }

bool IsBlankByte(char byte) { return byte == ' ' || byte == '\t'; }

// A comment's text without its marker and the blanks around it.
std::string_view CommentNote(const SourceReading& scan, const LineItem& item) {
  std::string_view comment =
      scan.Line.Text.substr(item.Offset + item.Marker, item.Length - item.Marker);
  while (!comment.empty() && IsBlankByte(comment.front())) comment.remove_prefix(1);
  while (!comment.empty() && IsBlankByte(comment.back())) comment.remove_suffix(1);
  return comment;
}

std::size_t EntryOf(PoTemplate& po, Text& msgid) {
  if (const auto found = po.ByText.find(msgid); found != po.ByText.end()) return found->second;
  po.Entries.push_back({std::move(msgid), {}, {}});
  po.ByText.emplace(po.Entries.back().Msgid, po.Entries.size() - 1);
  return po.Entries.size() - 1;
}

// The start of the note of a place's BASIC line.
constexpr std::string_view kBasicLine = "BASIC line ";

std::uint64_t NoteKey(std::string_view note, std::size_t index) {
  return std::hash<std::string_view>()(note) * 0x9E3779B97F4A7C15u +
         static_cast<std::uint64_t>(index);
}

bool HasNote(const PoEntry& entry, std::string_view note) {
  return std::find(entry.Notes.begin(), entry.Notes.end(), note) != entry.Notes.end();
}

// Adds note to the notes of the entry numbered index unless it has it.
// The keys of the notes of BASIC lines are not kept (AddBasicNote), so a
// note that reads as one is looked for among them.
void AddNoteOnce(PoTemplate& po, std::size_t index, const Text& note) {
  const bool seen = !po.NoteKeys.insert(NoteKey(note, index)).second;
  if ((seen || (!po.BasicNoteKeys && note.starts_with(kBasicLine))) &&
      HasNote(po.Entries[index], note))
    return;
  po.Entries[index].Notes.push_back(note);
}

// Adds the note of the BASIC line of a place. Each place has one, and
// only the places of one line repeat it, one after another, so it needs
// no key of its own (a literal in a million numbered lines has a million
// of them), unless a source is read twice: from then on they are kept as
// the others'.
void AddBasicNote(PoTemplate& po, std::size_t index, PoPlace place, const Text& note) {
  if (po.BasicNoteKeys) {
    AddNoteOnce(po, index, note);
    return;
  }
  PoEntry& entry = po.Entries[index];
  if (entry.LastBasicPlace == place.Packed) return;
  entry.LastBasicPlace = place.Packed;
  // A comment's note or a role's may read the same.
  if (po.NoteKeys.count(NoteKey(note, index)) != 0 && HasNote(entry, note)) return;
  entry.Notes.push_back(note);
}

// Keeps the keys of the notes of BASIC lines from now on.
void KeepBasicNoteKeys(PoTemplate& po) {
  if (po.BasicNoteKeys) return;
  po.BasicNoteKeys = true;
  for (std::size_t index = 0; index < po.Entries.size(); ++index) {
    for (const Text& note : po.Entries[index].Notes) {
      if (note.starts_with(kBasicLine)) po.NoteKeys.insert(NoteKey(note, index));
    }
  }
}

// The number a line of a numbered program starts with, after blanks;
// empty for a line without one.
std::string_view BasicLineNumber(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t end = start;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  return line.substr(start, end - start);
}

void AddReference(PoEntry& entry, PoPlace place) {
  // One literal twice on a line is one place to look at.
  if (!entry.References.empty() && entry.References.back() == place) return;
  entry.References.push_back(place);
}

// The index of a source's name in references.
std::uint32_t ReferenceIndexOf(PoTemplate& po, const Text& name) {
  const auto [found, added] =
      po.ReferenceIndex.emplace(name, static_cast<std::uint32_t>(po.ReferenceNames.size()));
  if (added) {
    po.ReferenceNames.push_back(name);
  } else {
    KeepBasicNoteKeys(po);  // its places come again
  }
  return found->second;
}

void AddNote(PoTemplate& po, const SourceReading& scan, const LineItem& item, const CodePage& page,
             const std::vector<std::size_t>& line_entries) {
  const std::string_view note = CommentNote(scan, item);
  Text utf8;
  if (note.empty() || HoldsControlByte(note) || !ReadInUtf8(note, page, utf8)) return;
  for (const std::size_t index : line_entries) AddNoteOnce(po, index, utf8);
}

void AppendHeaderField(std::string_view field, std::string_view value, Text& out) {
  Text line(field);
  line += ": ";
  line += value;
  line += '\n';
  out += PoQuoted(line);
  out += '\n';
}

void AppendHeader(const PoTemplate& po, std::string_view creation_date, Text& out) {
  out +=
      "# SOME DESCRIPTIVE TITLE.\n"
      "# Copyright (C) YEAR THE PACKAGE'S COPYRIGHT HOLDER\n"
      "# This file is distributed under the same license as the PACKAGE package.\n"
      "# FIRST AUTHOR <EMAIL@ADDRESS>, YEAR.\n"
      "#\n"
      "#, fuzzy\n"
      "msgid \"\"\n"
      "msgstr \"\"\n";
  AppendHeaderField("Project-Id-Version", "PACKAGE VERSION", out);
  AppendHeaderField("Report-Msgid-Bugs-To", "", out);
  AppendHeaderField("POT-Creation-Date", creation_date, out);
  AppendHeaderField("PO-Revision-Date", "YEAR-MO-DA HO:MI+ZONE", out);
  AppendHeaderField("Last-Translator", "FULL NAME <EMAIL@ADDRESS>", out);
  AppendHeaderField("Language-Team", "LANGUAGE <LL@li.org>", out);
  AppendHeaderField("Language", "", out);
  AppendHeaderField("MIME-Version", "1.0", out);
  AppendHeaderField("Content-Type", "text/plain; charset=UTF-8", out);
  AppendHeaderField("Content-Transfer-Encoding", "8bit", out);
  AppendHeaderField("X-Generator", "quorvane " QUORVANE_VERSION, out);
  Text sources;
  for (const Text& source : po.Sources) {
    if (!sources.empty()) sources += "; ";
    sources += source;
  }
  AppendHeaderField("X-Quorvane-Sources", sources, out);
}

}  // namespace

LiteralFit ReadLiteral(const SourceReading& scan, const LineItem& item, const CodePage& page,
                       Text& utf8) {
  const std::string_view bytes = scan.Line.Text.substr(item.Offset, item.Length);
  if (HoldsControlByte(bytes) || !ReadInUtf8(bytes, page, utf8)) {
    return LiteralFit::kControlByte;
  }
  // From its opening quote to the byte after it (the closing quote, when
  // there is one), a literal on one line stays on that line.
  const bool across = IsJoinedLine(scan) && PlaceInSource(scan, item.Offset - 1).Line !=
                                                PlaceInSource(scan, item.Offset + item.Length).Line;
  return across ? LiteralFit::kAcrossLines : LiteralFit::kCarried;
}

// The letters of a piece between the separators the prose rule knows
// stand in prose or not all alike, so one is asked about for each piece.
bool IsForTranslators(PoTemplate& po, std::string_view text) {
  const bool utf8 = IsUtf8(text);  // as it is, unless a byte was not in its code page
  constexpr std::string_view kPieceEnds = " \t\"|,;()<>=";
  std::size_t piece_end = 0;  // the letters before it were asked about
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t offset = at;
    char32_t code = 0;
    at += utf8 ? Utf8Length(text, at, code) : 1;
    const bool letter =
        IsAsciiLetter(code) || (code >= 0x80 && IsLetterBeyondAscii(po.Letters, code));
    if (!letter || offset < piece_end) continue;
    if (!InNotProse(text, offset)) return true;
    piece_end = std::min(text.find_first_of(kPieceEnds, offset), text.size());
  }
  return false;
}

namespace {

// A source's name in a reference, as xgettext writes one: between U+2068
// and U+2069 when it holds a blank, which would end it.
Text ReferenceName(const Text& name) {
  if (name.find_first_of(" \t") == Text::npos) return name;
  return "\xE2\x81\xA8" + name + "\xE2\x81\xA9";
}

}  // namespace

void AddSourceTexts(SourceReading& scan, const TextReading& reading, PoTemplate& po) {
  const Text reference_name = ReferenceName(reading.SourcePath);
  const std::uint32_t reference_index = ReferenceIndexOf(po, reference_name);
  po.Sources.push_back(reading.SourcePath + " (" + reading.PageName + ", " +
                       (reading.Reading == Syntax::kBasic ? "basic" : "dos") + " reading)");
  std::vector<std::size_t> line_entries;  // the entries of the line's literals
  Text msgid;
  std::vector<LiteralRole>& roles = po.Roles.OfLine;
  LineItems items;
  while (NextLogicalLine(scan)) {
    ScanItems(scan, items);
    line_entries.clear();
    FindLiteralRoles(scan.Line.Text, items.Items, po.Roles, roles);
    for (std::size_t i = 0; i < items.Items.size(); ++i) {
      const LineItem& item = items.Items[i];
      if (item.Comment) {
        AddNote(po, scan, item, reading.Page, line_entries);
        continue;
      }
      const LiteralFit fit = ReadLiteral(scan, item, reading.Page, msgid);
      if (fit == LiteralFit::kControlByte) ++po.WithControlBytes;
      if (fit == LiteralFit::kAcrossLines) ++po.AcrossLines;
      // The empty msgid is the header's.
      if (fit != LiteralFit::kCarried || msgid.empty()) continue;
      if (!reading.AllWords && !IsForTranslators(po, msgid)) continue;
      const std::size_t index = EntryOf(po, msgid);
      const std::int64_t line = PlaceInSource(scan, item.Offset - 1).Line;
      PoEntry& entry = po.Entries[index];
      AddReference(entry, PoPlace(reference_index, line));
      // The program's own number of the line, which its listing and its
      // GOTOs use, beside the physical line of the reference.
      if (const std::string_view number = BasicLineNumber(scan.Line.Text); !number.empty()) {
        AddBasicNote(
            po, index, PoPlace(reference_index, line),
            Text(kBasicLine) + Text(number) + " (" + reference_name + ":" + NumberText(line) + ")");
      }
      // One letter alone is kept: a translator sees what it is for.
      if (roles[i] == LiteralRole::kProse || roles[i] == LiteralRole::kLetter) {
        entry.Prose = true;
      } else if (reading.AllRoles) {
        entry.Kept = true;
        Text note(RoleDoing(roles[i]));
        note += " at line " + NumberText(line);
        if (reading.SourcePath != "-") note += " of " + reading.SourcePath;
        AddNoteOnce(po, index, note);
      }
      line_entries.push_back(index);
    }
  }
}

void EmitTemplate(const PoTemplate& po, std::string_view creation_date, bool keep_roles,
                  const std::function<bool(std::string_view)>& emit) {
  constexpr std::size_t kPiece = 256 * 1024;
  Text out;
  bool going = true;
  const auto flush = [&] {
    if (going && !out.empty()) going = emit(out);
    out.clear();
  };
  AppendHeader(po, creation_date, out);
  for (const PoEntry& entry : po.Entries) {
    if (!going) return;
    if (!(entry.Prose || entry.Kept || keep_roles)) continue;
    out += '\n';
    for (const Text& note : entry.Notes) {
      out += "#. " + note + '\n';
      if (out.size() >= kPiece) flush();
    }
    for (const PoPlace& place : entry.References) {
      out.append("#: ").append(po.ReferenceNames[place.Source()]) += ':';
      out.append(NumberText(place.Line())) += '\n';
      if (out.size() >= kPiece) flush();
    }
    out += "msgid ";
    // A literal may be as long as its line: it is quoted a piece at a
    // time, each byte escaped on its own.
    const std::string_view msgid = entry.Msgid;
    out += '"';
    for (std::size_t at = 0; at < msgid.size(); at += kPiece) {
      AppendPoEscaped(msgid.substr(at, kPiece), out);
      if (out.size() >= kPiece) flush();
    }
    out += "\"\nmsgstr \"\"\n";
    if (out.size() >= kPiece) flush();
  }
  flush();
}

std::size_t EntriesTheCodeUses(const PoTemplate& po) {
  return static_cast<std::size_t>(
      std::count_if(po.Entries.begin(), po.Entries.end(),
                    [](const PoEntry& entry) { return !entry.Prose && !entry.Kept; }));
}

Text PoDate(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> clock{time - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld+0000", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()));
  return text;
}

Text PoQuoted(std::string_view text) {
  Text quoted;
  AppendPoQuoted(text, quoted);
  return quoted;
}

void AppendPoQuoted(std::string_view text, Text& quoted) {
  quoted += '"';
  AppendPoEscaped(text, quoted);
  quoted += '"';
}

void AppendPoEscaped(std::string_view text, Text& quoted) {
  for (const char byte : text) {
    switch (byte) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        quoted += byte;
    }
  }
}

}  // namespace quorvane
