#include "po/po_file.h"

#include <set>
#include <utility>

#include "text/characters.h"
#include "text/charset.h"

namespace quorvane {

namespace {

bool IsBlankByte(char byte) { return byte == ' ' || byte == '\t'; }

std::string_view TrimmedLeft(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The byte an escape of one letter stands for, or 0 when there is none.
char EscapedByte(char letter) {
  switch (letter) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    case '\\':
    case '"':
    case '\'':
    case '?':
      return letter;
    default:
      return 0;
  }
}

int DigitValue(char byte, int base) {
  int value = base;
  if (byte >= '0' && byte <= '9') value = byte - '0';
  if (byte >= 'a' && byte <= 'f') value = byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') value = byte - 'A' + 10;
  return value < base ? value : -1;
}

// Reads the number of an octal (up to three digits) or hexadecimal escape
// starting at text[at], moving at past it. Returns false when there is none.
bool ReadNumberEscape(std::string_view text, std::size_t& at, char& byte) {
  const bool hex = text[at] == 'x';
  const int base = hex ? 16 : 8;
  std::size_t from = hex ? at + 1 : at;
  unsigned value = 0;
  std::size_t digits = 0;
  for (; from < text.size() && (hex || digits < 3) && DigitValue(text[from], base) >= 0;
       ++from, ++digits) {
    value =
        value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[from], base));
  }
  if (digits == 0 || value > 0xFF) return false;
  byte = static_cast<char>(value);
  at = from;
  return true;
}

// Appends the string that rest starts with, between double quotes, to
// into, its escapes read; nothing but blanks may follow it.
bool ReadString(std::string_view rest, Text& into, Text& reason) {
  if (rest.empty() || rest.front() != '"') {
    reason = "syntax error";
    return false;
  }
  std::size_t at = 1;
  for (;; ++at) {
    if (at == rest.size()) {
      reason = "end-of-line within string";
      return false;
    }
    const char byte = rest[at];
    if (byte == '"') break;
    if (byte != '\\') {
      into += byte;
      continue;
    }
    if (++at == rest.size()) {
      reason = "end-of-line within string";
      return false;
    }
    char escaped = EscapedByte(rest[at]);
    if (escaped != 0) {
      into += escaped;
      continue;
    }
    if (!ReadNumberEscape(rest, at, escaped)) {
      reason = "invalid control sequence";
      return false;
    }
    into += escaped;
    --at;  // past the number already
  }
  if (!TrimmedLeft(rest.substr(at + 1)).empty()) {
    reason = "syntax error";
    return false;
  }
  // No literal of a source holds one, and a C program would read it as
  // the string's end.
  if (into.find('\0') != Text::npos) {
    reason = "a string holds a NUL byte";
    return false;
  }
  return true;
}

// The charset the header's Content-Type names; UTF-8 when it names none or
// keeps the template's placeholder.
Text CharsetOf(const PoMessage& header) {
  const std::size_t at = header.Msgstr.find("charset=");
  if (at == Text::npos) return "UTF-8";
  const std::size_t from = at + 8;
  const std::size_t end = header.Msgstr.find_first_of(" ;\n", from);
  Text name = header.Msgstr.substr(from, end == Text::npos ? Text::npos : end - from);
  return name.empty() || name == "CHARSET" ? Text("UTF-8") : name;
}

// The part of an entry a string line goes on.
enum class Field { kNone, kContext, kId, kPlural, kStr, kPluralStr };

struct Reader {
  Reader(PoFile& into, PoError& fault) : File(into), Error(fault) {}

  PoFile& File;
  PoError& Error;
  PoMessage Message;  // the entry being read
  Field InField = Field::kNone;
  Text Ignored;            // the plural forms' texts, which no literal has
  Text* Target = nullptr;  // where the next string line goes
  bool FuzzyNext = false;
  std::set<Text> Seen;  // the msgids of the entries without a context

  bool Fail(std::size_t line, Text reason) {
    Error = {line, std::move(reason)};
    return false;
  }

  // Ends the entry being read, if its msgstr has come.
  bool EndEntry() {
    if (InField != Field::kStr && InField != Field::kPluralStr) return true;
    if (!Message.WithContext && !Seen.insert(Message.Msgid).second) {
      return Fail(Message.Line, "duplicate message definition");
    }
    File.Messages.push_back(std::move(Message));
    Message = PoMessage();
    InField = Field::kNone;
    Target = nullptr;
    return true;
  }

  bool StartEntry(std::size_t line) {
    if (!EndEntry()) return false;
    if (InField == Field::kId || InField == Field::kPlural)
      return Fail(line, "missing 'msgstr' section");
    if (InField == Field::kNone) {
      Message.Line = line;
      Message.Fuzzy = FuzzyNext;
      FuzzyNext = false;
    }
    return true;
  }

  bool TakeFlags(std::string_view flags) {
    if (!EndEntry()) return false;
    for (std::size_t at = 0; at <= flags.size();) {
      std::size_t end = flags.find(',', at);
      if (end == std::string_view::npos) end = flags.size();
      std::string_view flag = TrimmedLeft(flags.substr(at, end - at));
      while (!flag.empty() && IsBlankByte(flag.back())) flag.remove_suffix(1);
      if (flag == "fuzzy") FuzzyNext = true;
      at = end + 1;
    }
    return true;
  }

  bool TakeKeyword(std::size_t line, std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlankByte(text[end]) && text[end] != '"') ++end;
    const std::string_view keyword = text.substr(0, end);
    if (keyword == "msgctxt") {
      if (!StartEntry(line)) return false;
      if (InField != Field::kNone) return Fail(line, "syntax error");
      Message.WithContext = true;
      InField = Field::kContext;
      Target = &Ignored;
    } else if (keyword == "msgid") {
      if (!StartEntry(line)) return false;
      InField = Field::kId;
      Target = &Message.Msgid;
    } else if (keyword == "msgid_plural") {
      if (InField != Field::kId) return Fail(line, "syntax error");
      Message.Plural = true;
      InField = Field::kPlural;
      Target = &Ignored;
    } else if (keyword == "msgstr") {
      if (InField != Field::kId)
        return Fail(line, InField == Field::kNone ? "missing 'msgid' section" : "syntax error");
      InField = Field::kStr;
      Target = &Message.Msgstr;
    } else if (StartsWith(keyword, "msgstr[")) {
      if (InField != Field::kPlural && InField != Field::kPluralStr)
        return Fail(line, "syntax error");
      InField = Field::kPluralStr;
      Target = &Ignored;
    } else {
      return Fail(line, "keyword \"" + Text(keyword) + "\" unknown");
    }
    Text reason;
    return ReadString(TrimmedLeft(text.substr(end)), *Target, reason) || Fail(line, reason);
  }

  bool TakeLine(std::size_t line, std::string_view text) {
    text = TrimmedLeft(text);
    if (text.empty() || StartsWith(text, "#~")) return true;  // obsolete entries are no entries
    if (StartsWith(text, "#,")) return TakeFlags(text.substr(2));
    if (text.front() == '#') return EndEntry();
    if (text.front() == '"') {
      Text reason;
      if (Target == nullptr) return Fail(line, "syntax error");
      return ReadString(text, *Target, reason) || Fail(line, reason);
    }
    return TakeKeyword(line, text);
  }
};

// Puts the texts of the messages into UTF-8 from the charset the header
// names; without a header they are UTF-8 already.
bool ReadInCharset(PoFile& file, PoError& error) {
  const bool headed = !file.Messages.empty() && file.Messages.front().Msgid.empty();
  const Text charset = headed ? CharsetOf(file.Messages.front()) : Text("UTF-8");
  const bool utf8 = UpperText(charset) == "UTF-8";
  if (!utf8 && !KnowsCharset(charset)) {
    error = {file.Messages.front().Line, "the charset " + charset + " is not known"};
    return false;
  }
  for (PoMessage& message : file.Messages) {
    for (Text* text : {&message.Msgid, &message.Msgstr}) {
      if (utf8) {
        if (IsUtf8(*text)) continue;
        error = {message.Line, "invalid multibyte sequence"};
        return false;
      }
      Text converted;
      if (ConvertText(charset, "UTF-8", *text, converted) != 0) {
        error = {message.Line, "invalid multibyte sequence"};
        return false;
      }
      *text = std::move(converted);
    }
  }
  return true;
}

}  // namespace

bool ReadPoFile(std::string_view bytes, PoFile& file, PoError& error) {
  file.Messages.clear();
  Reader reader(file, error);
  std::size_t line = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(at, end - at);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!reader.TakeLine(++line, text)) return false;
    at = end + 1;
  }
  if (!reader.EndEntry()) return false;
  if (reader.InField != Field::kNone) return reader.Fail(line, "missing 'msgstr' section");
  return ReadInCharset(file, error);
}

bool IsTranslated(const PoMessage& message) {
  return !message.Msgid.empty() && !message.Msgstr.empty() && !message.Fuzzy &&
         !message.WithContext && !message.Plural;
}

}  // namespace quorvane
