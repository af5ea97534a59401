#include "check/commented_code.h"

#include <algorithm>
#include <span>

#include "check/known_words.h"

namespace quorvane {

namespace {

bool IsLetter(char byte) { return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsNameByte(char byte) { return IsLetter(byte) || IsDigit(byte) || byte == '_'; }
// Asked of every byte of a comment's code: no search in a string.
bool IsSuffix(char byte) {
  return byte == '$' || byte == '%' || byte == '!' || byte == '#' || byte == '&';
}
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
bool IsHexDigit(char byte) {
  return IsDigit(byte) || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'f');
}
bool IsOneCase(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char byte) { return byte >= 'a'; }) ||
         std::all_of(word.begin(), word.end(), [](char byte) { return byte < 'a'; });
}

// Whether the suffix at code[at] ends a name: not when the comment ends
// with it or more punctuation follows it, as after a word of prose ("does
// not wrok!!!", "it is done!").
bool IsSuffixAt(std::string_view code, std::size_t at) {
  if (!IsSuffix(code[at])) return false;
  if (at + 1 == code.size()) return false;
  const char next = code[at + 1];
  return !(IsSuffix(next) || next == '.' || next == '?');
}

// Where the code of a comment ends: at an apostrophe outside its literals
// that stands between no two letters, or at its end.
// Every comment is read so far, and most hold no apostrophe: the search
// goes from apostrophe to apostrophe, and counts the quotes between.
std::size_t CodeEnd(std::string_view comment) {
  bool quoted = false;
  for (std::size_t from = 0;;) {
    const std::size_t apostrophe = comment.find('\'', from);
    if (apostrophe == std::string_view::npos) return comment.size();
    const auto quotes = std::count(comment.begin() + static_cast<std::ptrdiff_t>(from),
                                   comment.begin() + static_cast<std::ptrdiff_t>(apostrophe), '"');
    quoted = quoted != (quotes % 2 == 1);
    const bool in_word = apostrophe > 0 && apostrophe + 1 < comment.size() &&
                         IsLetter(comment[apostrophe - 1]) && IsLetter(comment[apostrophe + 1]);
    if (!quoted && !in_word) return apostrophe;
    from = apostrophe + 1;
  }
}

// A name from at, with the fields after "." and a type suffix; returns its
// end. Sets letters_only when it is a run of letters alone.
std::size_t NameEnd(std::string_view code, std::size_t at, bool& letters_only) {
  letters_only = true;
  std::size_t i = at;
  for (; i < code.size(); ++i) {
    const bool field = code[i] == '.' && i + 1 < code.size() && IsLetter(code[i + 1]);
    if (!IsNameByte(code[i]) && !field) break;
    letters_only = letters_only && IsLetter(code[i]);
  }
  if (i < code.size() && IsSuffixAt(code, i)) {
    letters_only = false;
    ++i;
  }
  return i;
}

bool IsKeyword(std::string_view word, const KeywordSet& keywords, Text& lowered) {
  lowered.clear();
  for (const char byte : word) lowered += static_cast<char>(byte | 0x20);
  return keywords.contains(lowered);
}

// Whether two plain words stand side by side outside the literals.
bool HasPlainPair(std::string_view code, const KeywordSet& keywords) {
  Text lowered;
  bool plain_before = false;
  bool quoted = false;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == '"') quoted = !quoted;
    if (quoted || !IsLetter(code[i])) {
      if (!IsBlank(code[i])) plain_before = false;
      ++i;
      continue;
    }
    bool letters_only;
    const std::size_t end = NameEnd(code, i, letters_only);
    const bool plain = letters_only && !IsKeyword(code.substr(i, end - i), keywords, lowered);
    if (plain && plain_before) return true;
    plain_before = plain;
    i = end;
  }
  return false;
}

// = ( " or a type suffix anywhere, or ":" with more after it.
bool HasCodePunctuation(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char byte = code[i];
    if (byte == '=' || byte == '(' || byte == '"') return true;
    if (i > 0 && IsNameByte(code[i - 1]) && IsSuffixAt(code, i)) return true;
    if (byte == ':' && code.find_first_not_of(" \t", i + 1) != std::string_view::npos) return true;
  }
  return false;
}

// Whether word, in lower case, is one edit (a letter left out, added,
// changed or two swapped) from a keyword: a keyword mistyped (THNE,
// RETTURN), not a name.
bool IsOneEditFromAKeyword(std::string_view word, const KeywordSet& keywords) {
  Text lowered;
  for (const char byte : word) lowered += static_cast<char>(byte | 0x20);
  Text edited;
  const auto known = [&](const Text& candidate) { return keywords.contains(candidate); };
  for (std::size_t i = 0; i <= lowered.size(); ++i) {
    if (i < lowered.size()) {
      edited = lowered;
      edited.erase(i, 1);
      if (known(edited)) return true;
      if (i + 1 < lowered.size()) {
        edited = lowered;
        std::swap(edited[i], edited[i + 1]);
        if (known(edited)) return true;
      }
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      edited = lowered;
      edited.insert(i, 1, letter);
      if (known(edited)) return true;
      if (i < lowered.size() && lowered[i] != letter) {
        edited = lowered;
        edited[i] = letter;
        if (known(edited)) return true;
      }
    }
  }
  return false;
}

// Whether text holds names (a run of letters, digits and "_" that starts
// with a letter, with a type suffix or a field after "."), numbers and the
// operators and separators of BASIC alone, and a name among them: the
// arguments of a statement (ndx; Jdx, Idx; nrand < 10 THEN), never a
// sentence, which has other punctuation. A word of letters that one edit
// makes a keyword is a keyword mistyped (IF x THNE), and a hyphen between
// two letters joins words of prose: then it is no code.
bool IsNamesAndOperators(std::string_view text, const KeywordSet& keywords) {
  std::size_t names = 0;
  Text lowered;
  for (std::size_t i = 0; i < text.size();) {
    const char byte = text[i];
    if (byte == '-' && i > 0 && i + 1 < text.size() && IsLetter(text[i - 1]) &&
        IsLetter(text[i + 1]))
      return false;
    if (IsBlank(byte) || std::string_view(",<>=+-*/\\^()").find(byte) != std::string_view::npos) {
      ++i;
      continue;
    }
    // A field of what stands before it (Enemy(i).sprite).
    if (byte == '.' && i + 1 < text.size() && IsLetter(text[i + 1]) && i > 0 &&
        text[i - 1] == ')') {
      ++i;
      continue;
    }
    if (!IsNameByte(byte)) return false;
    bool letters_only;
    const std::size_t end = NameEnd(text, i, letters_only);
    if (IsLetter(byte)) {
      const std::string_view name = text.substr(i, end - i);
      // A name of fields may be a label of words (create.original.quadangle).
      if (name.find('.') != std::string_view::npos) return false;
      if (letters_only && !IsKeyword(name, keywords, lowered) &&
          IsOneEditFromAKeyword(name, keywords))
        return false;
      ++names;
    }
    i = end;
    if (i < text.size() && text[i] == '.') return false;  // the end of a sentence
  }
  return names > 0;
}

// Whether the letters of word are capitals, as BASIC's editors write a
// keyword, and prose seldom does.
bool IsInCapitals(std::string_view word) {
  return word.size() >= 2 && std::none_of(word.begin(), word.end(),
                                          [](char byte) { return byte >= 'a' && byte <= 'z'; });
}

// Whether code starts as an assignment, a call or a keyword statement,
// after a label ("digger: leftx = 6"). words: where the words that may not
// stand two plain ones side by side start, after the name of a SUB called.
bool StartsAsStatement(std::string_view code, const KeywordSet& keywords, std::size_t& words) {
  words = 0;
  const std::size_t start = code.find_first_not_of(" \t");
  if (start == std::string_view::npos || !IsLetter(code[start])) return false;
  bool letters_only;
  const std::size_t end = NameEnd(code, start, letters_only);
  if (end < code.size() && code[end] == '(') return true;
  const std::size_t next = code.find_first_not_of(" \t", end);
  if (next != std::string_view::npos && code[next] == '=' && code.substr(next, 2) != "==")
    return true;
  const std::string_view name = code.substr(start, end - start);
  // A label, and a statement after it.
  if (next != std::string_view::npos && code[next] == ':' && next + 1 < code.size() &&
      IsBlank(code[next + 1]) && letters_only) {
    const bool statement = StartsAsStatement(code.substr(next + 1), keywords, words);
    words += next + 1;
    return statement;
  }
  Text lowered;
  const bool keyword = letters_only && IsKeyword(name, keywords, lowered);
  if (keyword && HasCodePunctuation(code.substr(end))) return true;
  // A keyword in capitals and its arguments (PRINT ndx, NEXT Jdx, Idx).
  return keyword && next != std::string_view::npos && IsInCapitals(name) &&
         IsNamesAndOperators(code.substr(end), keywords);
}

// The mnemonics of the x86 instructions a BASIC program's comments list
// most (the assembly of a CALL ABSOLUTE routine), and its registers.
constexpr std::string_view kMnemonics[] = {
    "mov",  "add",  "sub",   "push",  "pop",   "int",   "call",  "jmp",   "cmp", "je",
    "jne",  "jz",   "jnz",   "jc",    "jnc",   "jb",    "ja",    "jl",    "jg",  "jae",
    "jbe",  "jle",  "jge",   "inc",   "dec",   "xor",   "and",   "or",    "shl", "shr",
    "sar",  "rol",  "ror",   "lea",   "ret",   "retf",  "les",   "lds",   "in",  "out",
    "loop", "rep",  "movsb", "movsw", "stosb", "stosw", "lodsb", "lodsw", "mul", "imul",
    "div",  "idiv", "test",  "neg",   "not",   "xchg",  "adc",   "sbb",   "cld", "std",
    "cli",  "sti",  "nop",   "cbw",   "cwd",   "pushf", "popf",  "iret"};
constexpr std::string_view kRegisters[] = {"ax",  "bx",  "cx",  "dx",  "si",  "di", "bp",  "sp",
                                           "al",  "ah",  "bl",  "bh",  "cl",  "ch", "dl",  "dh",
                                           "cs",  "ds",  "es",  "ss",  "fs",  "gs", "eax", "ebx",
                                           "ecx", "edx", "esi", "edi", "ebp", "esp"};

bool IsListedWord(std::string_view word, std::span<const std::string_view> list) {
  return std::any_of(list.begin(), list.end(), [&](std::string_view listed) {
    return listed.size() == word.size() &&
           std::equal(word.begin(), word.end(), listed.begin(),
                      [](char a, char b) { return (a | 0x20) == b; });
  });
}

// The end of an operand of an instruction that starts at code[at]: a
// register, a number (12, 0Ah, 0x10, &H10) or a place in memory ([bx+2]);
// at itself when none starts there.
std::size_t OperandEnd(std::string_view code, std::size_t at) {
  if (at >= code.size()) return at;
  if (code[at] == '[') return std::min(code.find(']', at), code.size() - 1) + 1;
  std::size_t end = at;
  if (IsDigit(code[at]) ||
      (code[at] == '&' && at + 1 < code.size() && (code[at + 1] | 0x20) == 'h')) {
    end = at + 1;
    while (end < code.size() && IsNameByte(code[end])) ++end;
    return end;
  }
  while (end < code.size() && IsLetter(code[end])) ++end;
  const bool ends = end == code.size() || !IsNameByte(code[end]);
  return end > at && ends && IsListedWord(code.substr(at, end - at), kRegisters) ? end : at;
}

// The end of an operand that only assembly writes, of any processor: a
// number marked as one ($FF, #$10, #12, %0101) or a symbol marked as one
// (_LVODraw, .loop); at itself when none starts there.
std::size_t MarkedOperandEnd(std::string_view code, std::size_t at) {
  std::size_t end = at;
  if (end < code.size() && code[end] == '#') ++end;
  const bool hex = end < code.size() && code[end] == '$';
  const bool binary = end < code.size() && code[end] == '%';
  const bool symbol = end < code.size() && (code[end] == '_' || code[end] == '.');
  if (hex || binary || symbol) ++end;
  const std::size_t digits = end;
  while (end < code.size() && (symbol ? IsNameByte(code[end]) : IsHexDigit(code[end]))) ++end;
  if (end == digits || (end < code.size() && IsNameByte(code[end]))) return at;
  if (binary && code.find_first_not_of("01", digits) < end) return at;
  if (!hex && !binary && !symbol && (at == digits || !IsDigit(code[digits]))) return at;
  return end;
}

// How many bytes from the start of code are an assembly instruction, a
// mnemonic and a register or number after it (' mov ax,bx), up to the
// comment of the assembly after ";"; 0 when it is none. A mnemonic that is
// not of x86's takes an operand only assembly writes (' lda $00, ' jsr
// _LVODraw): a word of two to six letters in one case before it.
std::size_t AssemblyLength(std::string_view code) {
  const std::size_t start = code.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0;
  std::size_t end = start;
  while (end < code.size() && IsLetter(code[end])) ++end;
  if (end == start || end == code.size() || !IsBlank(code[end])) return 0;
  const std::string_view mnemonic = code.substr(start, end - start);
  const bool listed = IsListedWord(mnemonic, kMnemonics);
  if (!listed && (mnemonic.size() < 2 || mnemonic.size() > 6 || !IsOneCase(mnemonic))) return 0;
  const std::size_t operand = code.find_first_not_of(" \t", end);
  if (operand == std::string_view::npos) return 0;
  std::size_t operand_end = MarkedOperandEnd(code, operand);
  if (operand_end == operand && listed) operand_end = OperandEnd(code, operand);
  if (operand_end == operand) return 0;
  // After it another operand, the assembly's comment or nothing: not
  // words ("add 8 bits").
  const std::size_t next = std::min(code.find_first_not_of(" \t", operand_end), code.size());
  if (next < code.size() && code[next] != ',' && code[next] != ';') return 0;
  return std::min(code.find(';', operand), code.size());
}

// BASIC's types, QB64's among them, in lower case.
constexpr std::string_view kTypes[] = {"integer",    "long",  "single",   "double", "string",
                                       "any",        "_byte", "_bit",     "_float", "_offset",
                                       "_integer64", "_mem",  "_unsigned"};
constexpr std::string_view kDeclaringWords[] = {"dim", "shared", "redim", "static", "common"};

// Whether word is listed, in any case.
bool IsOneOf(std::string_view word, std::span<const std::string_view> list) {
  return std::any_of(list.begin(), list.end(), [&](std::string_view listed) {
    return listed.size() == word.size() &&
           std::equal(word.begin(), word.end(), listed.begin(), [](char a, char b) {
             return (IsLetter(a) ? static_cast<char>(a | 0x20) : a) == b;
           });
  });
}

bool IsAs(std::string_view word) {
  return word.size() == 2 && (word[0] | 0x20) == 'a' && (word[1] | 0x20) == 's';
}

// The run of letters, digits and "_" that ends just before at, skipping
// blanks before it.
std::string_view WordBefore(std::string_view text, std::size_t at) {
  while (at > 0 && IsBlank(text[at - 1])) --at;
  std::size_t start = at;
  while (start > 0 && IsNameByte(text[start - 1])) --start;
  return text.substr(start, at - start);
}

// The run of letters, digits and "_" from at, after the blanks there; at
// moves past it.
std::string_view WordAfter(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && IsNameByte(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

namespace {

// Whether a name with a type suffix ends at at, the suffix followed by
// "," or ")" (the r! of "(r!, g!)").
bool IsSuffixedItemEnd(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && IsSuffix(text[at]) &&
         (text[at + 1] == ',' || text[at + 1] == ')') && at >= 2 && IsLetter(text[at - 1]) &&
         IsNameByte(text[at - 2]);
}

}  // namespace

bool IsSuffixedParameter(std::string_view text, std::size_t from, std::size_t to) {
  if (to - from < 2 || !IsSuffixedItemEnd(text, to)) return false;
  std::size_t before = from;
  while (before > 0 && IsBlank(text[before - 1])) --before;
  if (before == 0 || (text[before - 1] != '(' && text[before - 1] != ',')) return false;
  const std::size_t open = text.rfind('(', from);
  const std::size_t close = text.find(')', to);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  std::size_t items = 0;
  for (std::size_t i = open + 1; i < close; ++i) items += IsSuffixedItemEnd(text, i);
  return items >= 2;
}

bool IsDeclaredName(std::string_view comment, std::size_t from, std::size_t to) {
  std::size_t at = to;
  if (at < comment.size() && IsSuffix(comment[at])) ++at;
  if (!IsAs(WordAfter(comment, at))) return false;
  std::string_view type = WordAfter(comment, at);
  if (IsOneOf(type, kTypes) && type.size() == 9) {  // _UNSIGNED, and the type it makes so
    std::size_t next = at;
    if (const std::string_view more = WordAfter(comment, next); IsOneOf(more, kTypes)) {
      type = more;
      at = next;
    }
  }
  if (!IsOneOf(type, kTypes)) return false;
  while (at < comment.size() && IsBlank(comment[at])) ++at;
  if (at < comment.size() && comment[at] != ',' && comment[at] != ')' && comment[at] != '=' &&
      comment[at] != '\'')
    return false;
  std::size_t before = from;
  while (before > 0 && IsBlank(comment[before - 1])) --before;
  if (before > 0 && (comment[before - 1] == '(' || comment[before - 1] == ',')) return true;
  return IsOneOf(WordBefore(comment, from), kDeclaringWords);
}

KeywordSet MakeKeywordSet() {
  KeywordSet keywords;
  for (std::string_view list = kBasicKeywords; !list.empty();) {
    const std::size_t blank = list.find(' ');
    keywords.emplace(list.substr(0, blank));
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return keywords;
}

std::size_t CommentedCodeLength(std::string_view comment, const KeywordSet& keywords) {
  // A line commented out twice (''x = 1, '   ' lda $00) has its own
  // apostrophes first.
  std::size_t start = std::min(comment.find_first_not_of("' \t"), comment.size());
  if (const std::size_t assembly = AssemblyLength(comment.substr(start)); assembly > 0)
    return start + assembly;
  // A numbered line commented out ('4410 IF SHPX = 0 THEN 4500) is code
  // after its number.
  const std::size_t first = comment.find_first_not_of(" \t", start);
  // Its keyword is in capitals, as numbered programs were written.
  if (first != std::string_view::npos && IsDigit(comment[first])) {
    std::size_t after = first;
    while (after < comment.size() && IsDigit(comment[after])) ++after;
    const std::size_t word = std::min(comment.find_first_not_of(" \t", after), comment.size());
    std::size_t word_end = word;
    while (word_end < comment.size() && IsLetter(comment[word_end])) ++word_end;
    const bool capitals =
        word_end > word && std::all_of(comment.begin() + static_cast<std::ptrdiff_t>(word),
                                       comment.begin() + static_cast<std::ptrdiff_t>(word_end),
                                       [](char byte) { return byte >= 'A' && byte <= 'Z'; });
    if (after < comment.size() && IsBlank(comment[after]) && capitals) start = after;
  }
  const std::size_t end = start + CodeEnd(comment.substr(start));
  const std::string_view code = comment.substr(start, end - start);
  std::size_t words;
  if (!StartsAsStatement(code, keywords, words) || HasPlainPair(code.substr(words), keywords))
    return 0;
  return end;
}

}  // namespace quorvane
