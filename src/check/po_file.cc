#include "check/po_file.h"

#include <set>
#include <utility>

#include "check/characters.h"
#include "host/charset.h"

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
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'v': return '\v';
    case '\\': case '"': case '\'': case '?': return letter;
    default: return 0;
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
  for (; from < text.size() && (hex || digits < 3) && DigitValue(text[from], base) >= 0; ++from, ++digits) {
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[from], base));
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
  return true;
}

// The charset the header's Content-Type names; UTF-8 when it names none or
// keeps the template's placeholder.
Text CharsetOf(const PoMessage& header) {
  const std::size_t at = header.msgstr.find("charset=");
  if (at == Text::npos) return "UTF-8";
  const std::size_t from = at + 8;
  const std::size_t end = header.msgstr.find_first_of(" ;\n", from);
  Text name = header.msgstr.substr(from, end == Text::npos ? Text::npos : end - from);
  return name.empty() || name == "CHARSET" ? Text("UTF-8") : name;
}

// The part of an entry a string line goes on.
enum class Field { kNone, kContext, kId, kPlural, kStr, kPluralStr };

struct Reader {
  Reader(PoFile& into, PoError& fault) : file(into), error(fault) {}

  PoFile& file;
  PoError& error;
  PoMessage message;      // the entry being read
  Field field = Field::kNone;
  Text ignored;           // the plural forms' texts, which no literal has
  Text* target = nullptr; // where the next string line goes
  bool fuzzy_next = false;
  std::set<Text> seen;    // the msgids of the entries without a context

  bool Fail(std::size_t line, Text reason) {
    error = {line, std::move(reason)};
    return false;
  }

  // Ends the entry being read, if its msgstr has come.
  bool EndEntry() {
    if (field != Field::kStr && field != Field::kPluralStr) return true;
    if (!message.with_context && !seen.insert(message.msgid).second) {
      return Fail(message.line, "duplicate message definition");
    }
    file.messages.push_back(std::move(message));
    message = PoMessage();
    field = Field::kNone;
    target = nullptr;
    return true;
  }

  bool StartEntry(std::size_t line) {
    if (!EndEntry()) return false;
    if (field == Field::kId || field == Field::kPlural) return Fail(line, "missing 'msgstr' section");
    if (field == Field::kNone) {
      message.line = line;
      message.fuzzy = fuzzy_next;
      fuzzy_next = false;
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
      if (flag == "fuzzy") fuzzy_next = true;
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
      if (field != Field::kNone) return Fail(line, "syntax error");
      message.with_context = true;
      field = Field::kContext;
      target = &ignored;
    } else if (keyword == "msgid") {
      if (!StartEntry(line)) return false;
      field = Field::kId;
      target = &message.msgid;
    } else if (keyword == "msgid_plural") {
      if (field != Field::kId) return Fail(line, "syntax error");
      message.plural = true;
      field = Field::kPlural;
      target = &ignored;
    } else if (keyword == "msgstr") {
      if (field != Field::kId) return Fail(line, field == Field::kNone ? "missing 'msgid' section" : "syntax error");
      field = Field::kStr;
      target = &message.msgstr;
    } else if (StartsWith(keyword, "msgstr[")) {
      if (field != Field::kPlural && field != Field::kPluralStr) return Fail(line, "syntax error");
      field = Field::kPluralStr;
      target = &ignored;
    } else {
      return Fail(line, "keyword \"" + Text(keyword) + "\" unknown");
    }
    Text reason;
    return ReadString(TrimmedLeft(text.substr(end)), *target, reason) || Fail(line, reason);
  }

  bool TakeLine(std::size_t line, std::string_view text) {
    text = TrimmedLeft(text);
    if (text.empty() || StartsWith(text, "#~")) return true;  // obsolete entries are no entries
    if (StartsWith(text, "#,")) return TakeFlags(text.substr(2));
    if (text.front() == '#') return EndEntry();
    if (text.front() == '"') {
      Text reason;
      if (target == nullptr) return Fail(line, "syntax error");
      return ReadString(text, *target, reason) || Fail(line, reason);
    }
    return TakeKeyword(line, text);
  }
};

// Puts the texts of the messages into UTF-8 from the charset the header
// names; without a header they are UTF-8 already.
bool ReadInCharset(PoFile& file, PoError& error) {
  const bool headed = !file.messages.empty() && file.messages.front().msgid.empty();
  const Text charset = headed ? CharsetOf(file.messages.front()) : Text("UTF-8");
  const bool utf8 = UpperText(charset) == "UTF-8";
  if (!utf8 && !KnowsCharset(charset)) {
    error = {file.messages.front().line, "the charset " + charset + " is not known"};
    return false;
  }
  for (PoMessage& message : file.messages) {
    for (Text* text : {&message.msgid, &message.msgstr}) {
      if (utf8) {
        if (IsUtf8(*text)) continue;
        error = {message.line, "invalid multibyte sequence"};
        return false;
      }
      Text converted;
      if (ConvertText(charset, "UTF-8", *text, converted) != 0) {
        error = {message.line, "invalid multibyte sequence"};
        return false;
      }
      *text = std::move(converted);
    }
  }
  return true;
}

}  // namespace

bool ReadPoFile(std::string_view bytes, PoFile& file, PoError& error) {
  file.messages.clear();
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
  if (reader.field != Field::kNone) return reader.Fail(line, "missing 'msgstr' section");
  return ReadInCharset(file, error);
}

bool IsTranslated(const PoMessage& message) {
  return !message.msgid.empty() && !message.msgstr.empty() && !message.fuzzy &&
         !message.with_context && !message.plural;
}

}  // namespace quorvane
