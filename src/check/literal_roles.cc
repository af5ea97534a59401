#include "check/literal_roles.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

bool IsLetter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsNameByte(char byte) { return IsLetter(byte) || IsDigit(byte) || byte == '_' || byte == '.'; }
bool IsSuffix(char byte) {
  return byte == '$' || byte == '%' || byte == '&' || byte == '!' || byte == '#' || byte == '~' ||
         byte == '`';
}
char Upper(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte; }

bool SameWord(std::string_view word, std::string_view upper) {
  return word.size() == upper.size() && std::equal(word.begin(), word.end(), upper.begin(),
                                                   [](char a, char b) { return Upper(a) == b; });
}

// The tokens of code, a part of a line outside its literals and comments,
// each handed to push.
template <typename Push>
void AddCodeTokens(std::string_view code, Push push) {
  std::size_t at = 0;
  while (at < code.size()) {
    const char byte = code[at];
    const std::size_t start = at;
    if (byte == ' ' || byte == '\t') {
      ++at;
      continue;
    }
    TokenKind kind = TokenKind::kOperator;
    if (IsLetter(byte) || byte == '_') {
      kind = TokenKind::kWord;
      while (at < code.size() && IsNameByte(code[at])) ++at;
      while (at < code.size() && IsSuffix(code[at])) ++at;
    } else if (IsDigit(byte) || (byte == '.' && at + 1 < code.size() && IsDigit(code[at + 1])) ||
               (byte == '&' && at + 1 < code.size() && IsLetter(code[at + 1]))) {
      kind = TokenKind::kNumber;
      ++at;
      while (at < code.size() && (IsNameByte(code[at]) || IsSuffix(code[at]))) ++at;
    } else if (byte == ':' || byte == '\r' || byte == '\n') {
      kind = TokenKind::kColon;  // a line's end ends its statement too
      ++at;
    } else if (byte == '?') {
      kind = TokenKind::kWord;  // PRINT
      ++at;
    } else {
      ++at;
      const char next = at < code.size() ? code[at] : '\0';
      if ((byte == '<' && (next == '>' || next == '=')) || (byte == '>' && next == '=') ||
          (byte == '=' && (next == '<' || next == '>'))) {
        ++at;
      }
    }
    push(CodeToken{kind, code.substr(start, at - start), 0});
  }
}

bool IsComparison(const CodeToken& token) {
  if (token.Kind != TokenKind::kOperator) return false;
  const std::string_view op = token.Text;
  return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=" ||
         op == "=<" || op == "=>";
}

bool IsOperator(const CodeToken& token, std::string_view op) {
  return token.Kind == TokenKind::kOperator && token.Text == op;
}

bool IsWord(const CodeToken& token, std::string_view upper) {
  return token.Kind == TokenKind::kWord && SameWord(token.Text, upper);
}

// A statement of a line: its tokens [Begin, End), the first its keyword or
// name.
struct Statement {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

Text Lowered(std::string_view name) {
  Text lowered(name);
  for (char& byte : lowered) byte = static_cast<char>(IsLetter(byte) ? byte | 0x20 : byte);
  return lowered;
}

// The key of the variable the word at index names: a field by its own
// name (".ident" for menu(i).ident and menu.ident), else the name, in
// lower case with its suffix.
Text KeyOf(const std::vector<CodeToken>& tokens, std::size_t index) {
  const std::string_view word = tokens[index].Text;
  const std::size_t dot = word.rfind('.');
  if (dot != std::string_view::npos) return Lowered(word.substr(dot));
  if (index > 0 && IsOperator(tokens[index - 1], ".")) {
    Text key(1, '.');
    key.append(Lowered(word));
    return key;
  }
  return Lowered(word);
}

// The index of the word that names the variable of the operand that ends
// at index last (a name, an array's element, a field, a function's call),
// or npos.
std::size_t OperandBefore(const std::vector<CodeToken>& tokens, std::size_t begin,
                          std::size_t last) {
  std::size_t at = last;
  if (IsOperator(tokens[at], ")")) {
    int depth = 0;
    for (;; --at) {
      if (IsOperator(tokens[at], ")")) ++depth;
      if (IsOperator(tokens[at], "(") && --depth == 0) break;
      if (at == begin) return std::string_view::npos;
    }
    if (at == begin) return std::string_view::npos;
    --at;
  }
  return tokens[at].Kind == TokenKind::kWord ? at : std::string_view::npos;
}

// The index of the word that names the variable of the operand that
// starts at index first: a name, and the last field after it.
std::size_t OperandAfter(const std::vector<CodeToken>& tokens, std::size_t first, std::size_t end) {
  if (tokens[first].Kind != TokenKind::kWord) return std::string_view::npos;
  std::size_t name = first;
  std::size_t at = first + 1;
  while (at < end) {
    if (IsOperator(tokens[at], "(")) {
      int depth = 0;
      for (; at < end; ++at) {
        if (IsOperator(tokens[at], "(")) ++depth;
        if (IsOperator(tokens[at], ")") && --depth == 0) break;
      }
      ++at;
    } else if (IsOperator(tokens[at], ".") && at + 1 < end &&
               tokens[at + 1].Kind == TokenKind::kWord) {
      name = at + 1;
      at += 2;
    } else {
      break;
    }
  }
  return name;
}

// The statement's first word, and its role when it gives one to every
// literal in it: not when it is assigned to (a variable called Name).
struct Head {
  std::string_view Word;
  const StatementRole* Role = nullptr;
};

Head HeadOf(const std::vector<CodeToken>& tokens, const Statement& statement) {
  const CodeToken& first = tokens[statement.Begin];
  if (first.Kind != TokenKind::kWord) return {};
  Head head{first.Text, FindStatementRole(first.Text)};
  const bool assigned =
      statement.Begin + 1 < statement.End && IsOperator(tokens[statement.Begin + 1], "=");
  if (head.Role != nullptr && (head.Role->Place != RolePlace::kStatement || assigned))
    head.Role = nullptr;
  return head;
}

// The index of the "=" that assigns in the statement, or End: the first
// outside parentheses, in a statement that does not compare throughout.
std::size_t AssignmentOf(const std::vector<CodeToken>& tokens, const Statement& statement,
                         const Head& head) {
  if (head.Word.empty() || head.Role != nullptr || ComparesThroughout(head.Word))
    return statement.End;
  int depth = 0;
  for (std::size_t at = statement.Begin; at < statement.End; ++at) {
    if (IsOperator(tokens[at], "(")) ++depth;
    if (IsOperator(tokens[at], ")")) --depth;
    if (depth == 0 && IsOperator(tokens[at], "=")) return at;
  }
  return statement.End;
}

// The key of the variable assigned to: the one after LET or CONST, or
// the first.
Text TargetOf(const std::vector<CodeToken>& tokens, const Statement& statement) {
  std::size_t at = statement.Begin;
  if (IsWord(tokens[at], "LET") || IsWord(tokens[at], "CONST")) ++at;
  if (at >= statement.End) return Text();
  const std::size_t name = OperandAfter(tokens, at, statement.End);
  return name == std::string_view::npos ? Text() : KeyOf(tokens, name);
}

// Whether text holds a blank between two of its other bytes.
bool HasInnerBlank(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first != std::string_view::npos &&
         text.substr(first, last - first + 1).find(' ') != std::string_view::npos;
}

// Which argument the token at index is of those that start at from: the
// commas outside parentheses before it.
std::size_t ArgumentIndex(const std::vector<CodeToken>& tokens, std::size_t from,
                          std::size_t index) {
  std::size_t commas = 0;
  int depth = 0;
  for (std::size_t at = from; at < index; ++at) {
    if (IsOperator(tokens[at], "(")) ++depth;
    if (IsOperator(tokens[at], ")")) --depth;
    if (depth == 0 && IsOperator(tokens[at], ",")) ++commas;
  }
  return commas;
}

// The role text has when it is given to a variable of role. A variable
// may hold more than one kind of text (a$ is a name many parts of a
// program use), so only one word of letters and digits is a token there,
// and music and drawing must read as such.
LiteralRole FlowedRole(LiteralRole role, std::string_view text) {
  const auto token = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view word = text.substr(first, last - first + 1);
    return std::all_of(word.begin(), word.end(),
                       [](char byte) { return IsLetter(byte) || IsDigit(byte); });
  };
  switch (role) {
    case LiteralRole::kMusic:
      return IsMusic(text) ? role : LiteralRole::kProse;
    case LiteralRole::kDrawing:
      return IsDrawing(text) ? role : LiteralRole::kProse;
    default:
      return token(text) ? role : LiteralRole::kProse;
  }
}

// The role of text given to the variable that is parameter number argument
// of the program's SUB or FUNCTION called name.
// The argument's number is counted only for a procedure of the program, so
// that a statement of many literals is not counted through for each.
template <typename Argument>
LiteralRole ParameterRole(const ProgramRoles& program, std::string_view name, Argument argument_of,
                          std::string_view text) {
  if (program.Procedures.empty()) return LiteralRole::kProse;
  const auto procedure = program.Procedures.find(Lowered(name));
  if (procedure == program.Procedures.end()) return LiteralRole::kProse;
  const std::size_t argument = argument_of();
  if (argument >= procedure->second.size()) return LiteralRole::kProse;
  const auto given = program.Variables.find(procedure->second[argument]);
  return given == program.Variables.end() ? LiteralRole::kProse : FlowedRole(given->second, text);
}

bool IsExtension(std::string_view text);

void ShapeOf(const std::vector<CodeToken>& tokens, const Statement& statement,
             StatementShape& shape) {
  shape.Enclosing.assign(statement.End - statement.Begin, std::string_view::npos);
  shape.HasExtension = false;
  std::vector<std::size_t> open;
  for (std::size_t at = statement.Begin; at < statement.End; ++at) {
    shape.Enclosing[at - statement.Begin] = open.empty() ? std::string_view::npos : open.back();
    if (IsOperator(tokens[at], "(")) open.push_back(at);
    if (IsOperator(tokens[at], ")") && !open.empty()) open.pop_back();
    if (tokens[at].Kind == TokenKind::kLiteral && IsExtension(tokens[at].Text))
      shape.HasExtension = true;
  }
}

// The role the functions around the token at index gives it: the nearest
// one of the table, or of the program's own, whose parentheses hold it.
LiteralRole FunctionRole(const std::vector<CodeToken>& tokens, const Statement& statement,
                         const StatementShape& shape, const ProgramRoles& program,
                         std::size_t index) {
  for (std::size_t at = shape.Enclosing[index - statement.Begin]; at != std::string_view::npos;
       at = shape.Enclosing[at - statement.Begin]) {
    if (at == statement.Begin || tokens[at - 1].Kind != TokenKind::kWord) continue;
    const StatementRole* role = FindStatementRole(tokens[at - 1].Text);
    if (role == nullptr) {
      const LiteralRole given = ParameterRole(
          program, tokens[at - 1].Text, [&] { return ArgumentIndex(tokens, at + 1, index); },
          tokens[index].Text);
      if (given != LiteralRole::kProse) return given;
      continue;
    }
    if (role->Place == RolePlace::kStatement) continue;
    if (role->Place == RolePlace::kFirstArgument &&
        (at + 1 != index || index + 1 >= statement.End || !IsOperator(tokens[index + 1], ","))) {
      continue;
    }
    return role->Role;
  }
  return LiteralRole::kProse;
}

// Whether text is a file's extension: "." and one to four letters or
// digits.
bool IsExtension(std::string_view text) {
  if (text.size() < 2 || text.size() > 5 || text[0] != '.') return false;
  return std::all_of(text.begin() + 1, text.end(),
                     [](char byte) { return IsLetter(byte) || IsDigit(byte); });
}

// The literal at index, a part of a file's name in the statement: joined
// with "+" to others, one of which is an extension. Not with a blank in
// it, which a message has ("Saved to " + f$ + ".txt").
bool IsFileNamePart(const std::vector<CodeToken>& tokens, const Statement& statement,
                    const StatementShape& shape, std::size_t index) {
  const std::string_view text = tokens[index].Text;
  if (HasInnerBlank(text) || text.find(' ') != std::string_view::npos) return false;
  const bool joined = (index > statement.Begin && IsOperator(tokens[index - 1], "+")) ||
                      (index + 1 < statement.End && IsOperator(tokens[index + 1], "+"));
  return joined && shape.HasExtension;
}

bool IsOneLetter(std::string_view text) { return text.size() == 1 && IsLetter(text[0]); }

// The role of the literal at index of the statement.
LiteralRole RoleOf(const std::vector<CodeToken>& tokens, const Statement& statement,
                   const StatementShape& shape, const Head& head, std::size_t assignment,
                   const ProgramRoles& program, std::size_t index) {
  const std::string_view text = tokens[index].Text;
  const bool shows = !head.Word.empty() && ShowsItsLiterals(head.Word);
  LiteralRole role = head.Role != nullptr && !shows
                         ? head.Role->Role
                         : FunctionRole(tokens, statement, shape, program, index);
  // A call of the program's own SUB: CALL is not written, nor parentheses.
  if (role == LiteralRole::kProse && !shows && !head.Word.empty() && assignment == statement.End) {
    role = ParameterRole(
        program, head.Word, [&] { return ArgumentIndex(tokens, statement.Begin + 1, index); },
        text);
  }
  if (role == LiteralRole::kProse && !shows) {
    const bool before =
        index > statement.Begin && IsComparison(tokens[index - 1]) && index - 1 != assignment;
    const bool after =
        index + 1 < statement.End && IsComparison(tokens[index + 1]) && index + 1 != assignment;
    if (before || after) role = LiteralRole::kCompared;
  }
  if (role == LiteralRole::kProse && !shows && assignment < index && !program.Variables.empty()) {
    const auto given = program.Variables.find(TargetOf(tokens, statement));
    if (given != program.Variables.end()) role = FlowedRole(given->second, text);
  }
  if (role == LiteralRole::kProse && !shows && IsFileNamePart(tokens, statement, shape, index)) {
    role = LiteralRole::kFileName;
  }
  // A compared or searched text with a blank inside is read by a user too.
  if ((role == LiteralRole::kCompared || role == LiteralRole::kSearched) && HasInnerBlank(text)) {
    role = LiteralRole::kProse;
  }
  if (role == LiteralRole::kProse && IsOneLetter(text)) role = LiteralRole::kLetter;
  return role;
}

// Adds the words of the statement from index begin to end (variables, and
// harmless keywords) as given to role.
void AddGivenNames(const std::vector<CodeToken>& tokens, std::size_t begin, std::size_t end,
                   LiteralRole role, ProgramRoles& program) {
  for (std::size_t at = begin; at < end; ++at) {
    if (tokens[at].Kind == TokenKind::kWord) program.Variables.emplace(KeyOf(tokens, at), role);
  }
}

// The end of the parentheses that open at index open.
std::size_t GroupEnd(const std::vector<CodeToken>& tokens, std::size_t open, std::size_t end) {
  int depth = 0;
  for (std::size_t at = open; at < end; ++at) {
    if (IsOperator(tokens[at], "(")) ++depth;
    if (IsOperator(tokens[at], ")") && --depth == 0) return at;
  }
  return end;
}

// Reads what a run of command letters with their numbers allows: each
// command a letter of commands, with a number after it when numbered has it
// (0: none, 1: may have one, 2: must), prefixes before another command,
// and the bytes between commands.
struct CommandSyntax {
  std::string_view Letters;
  std::string_view Numbered;  // for each of Letters: '0', '1' or '2'
};

bool SkipNumber(std::string_view text, std::size_t& at, bool signed_number) {
  if (signed_number && at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == ';')) ++at;
}

// The parameters of a SUB or FUNCTION the statement declares (SUB name
// (a, b AS STRING), DECLARE FUNCTION name$ (c)), by their keys.
void ReadProcedure(const std::vector<CodeToken>& tokens, const Statement& statement,
                   ProgramRoles& program) {
  std::size_t at = statement.Begin;
  if (IsWord(tokens[at], "DECLARE")) ++at;
  if (at + 1 >= statement.End || !(IsWord(tokens[at], "SUB") || IsWord(tokens[at], "FUNCTION")))
    return;
  if (tokens[at + 1].Kind != TokenKind::kWord) return;
  std::vector<Text> parameters;
  bool next_is_name = false;
  int depth = 0;
  for (std::size_t i = at + 2; i < statement.End; ++i) {
    if (IsOperator(tokens[i], "(") && ++depth == 1) {
      next_is_name = true;
      continue;
    }
    if (IsOperator(tokens[i], ")") && --depth == 0) break;
    if (depth == 1 && IsOperator(tokens[i], ",")) next_is_name = true;
    if (depth == 1 && next_is_name && tokens[i].Kind == TokenKind::kWord &&
        !IsWord(tokens[i], "BYVAL")) {
      parameters.push_back(Lowered(tokens[i].Text));
      next_is_name = false;
    }
  }
  program.Procedures.emplace(Lowered(tokens[at + 1].Text), std::move(parameters));
}

// The variables the statement gives to a function that opens a file, that
// INSTR searches or that MID$ takes pieces of.
void ReadGivenVariables(const std::vector<CodeToken>& tokens, const Statement& statement,
                        ProgramRoles& program) {
  for (std::size_t at = statement.Begin + 1; at < statement.End; ++at) {
    if (!IsOperator(tokens[at], "(") || tokens[at - 1].Kind != TokenKind::kWord) continue;
    const StatementRole* role = FindStatementRole(tokens[at - 1].Text);
    if (role == nullptr || role->Place == RolePlace::kStatement) continue;
    const std::size_t end = GroupEnd(tokens, at, statement.End);
    if (role->Place == RolePlace::kArgument) {
      AddGivenNames(tokens, at + 1, end, role->Role, program);
    } else if (at + 1 < end) {
      const std::size_t name = OperandAfter(tokens, at + 1, end);
      if (name != std::string_view::npos)
        program.Variables.emplace(KeyOf(tokens, name), role->Role);
    }
  }
}

// The variables the statement compares with a literal (A$ = "Y", CASE
// after SELECT CASE A$), but not the one it assigns to.
void ReadComparedVariables(const std::vector<CodeToken>& tokens, const Statement& statement,
                           std::size_t assignment, ProgramRoles& program) {
  if (IsWord(tokens[statement.Begin], "SELECT") && statement.Begin + 2 < statement.End &&
      IsWord(tokens[statement.Begin + 1], "CASE")) {
    const std::size_t name = OperandAfter(tokens, statement.Begin + 2, statement.End);
    if (name != std::string_view::npos)
      program.Variables.emplace(KeyOf(tokens, name), LiteralRole::kCompared);
    return;
  }
  for (std::size_t at = statement.Begin + 1; at + 1 < statement.End; ++at) {
    if (!IsComparison(tokens[at]) || at == assignment) continue;
    std::size_t name = std::string_view::npos;
    // Not with "": a variable is compared with nothing in order to know it
    // holds text.
    const auto literal = [](const CodeToken& token) {
      return token.Kind == TokenKind::kLiteral &&
             token.Text.find_first_not_of(' ') != std::string_view::npos;
    };
    if (literal(tokens[at + 1])) name = OperandBefore(tokens, statement.Begin, at - 1);
    if (literal(tokens[at - 1])) name = OperandAfter(tokens, at + 1, statement.End);
    if (name != std::string_view::npos)
      program.Variables.emplace(KeyOf(tokens, name), LiteralRole::kCompared);
  }
}

}  // namespace

void ProgramRoles::Clear() {
  Plays = false;
  Draws = false;
  Variables.clear();
  Procedures.clear();
}

void ReadCodeTokens(std::string_view line, const std::vector<LineItem>& items,
                    std::vector<CodeToken>& tokens) {
  tokens.clear();
  const auto push = [&](const CodeToken& token) { tokens.push_back(token); };
  std::size_t from = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LineItem& item = items[i];
    if (item.Comment) {
      AddCodeTokens(line.substr(from, item.Offset - std::min(from, item.Offset)), push);
      return;
    }
    const std::size_t quote = item.Offset - 1;
    if (quote > from) AddCodeTokens(line.substr(from, quote - from), push);
    tokens.push_back({TokenKind::kLiteral, line.substr(item.Offset, item.Length), i});
    from = std::min(line.size(), item.Offset + item.Length + 1);
  }
  AddCodeTokens(line.substr(from), push);
}

namespace {

// What a byte is to CodeMayTellRoles, in one look: every byte of every
// line's code is read ahead.
constexpr unsigned char kStartsName = 1;  // a letter or "_"
constexpr unsigned char kInName = 2;      // IsNameByte
constexpr unsigned char kTypeSuffix = 4;  // IsSuffix
constexpr unsigned char kComparing = 8;   // "=", "<" or ">"

constexpr std::array<unsigned char, 256> kCodeByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    unsigned char kind = 0;
    if (letter || c == '_') kind |= kStartsName;
    if (letter || digit || c == '_' || c == '.') kind |= kInName;
    for (const char suffix : {'$', '%', '&', '!', '#', '~', '`'}) {
      if (c == suffix) kind |= kTypeSuffix;
    }
    if (c == '=' || c == '<' || c == '>') kind |= kComparing;
    kinds[static_cast<std::size_t>(byte)] = kind;
  }
  return kinds;
}();

unsigned char CodeByteKind(char byte) { return kCodeByteKinds[static_cast<unsigned char>(byte)]; }

}  // namespace

// Whether code, a part of a line outside its literals and comments, may
// tell a role (literals: whether the line has any).
bool CodeMayTellRoles(std::string_view code, bool literals) {
  const unsigned char stops = literals ? kComparing : 0;
  for (std::size_t at = 0; at < code.size();) {
    const unsigned char kind = CodeByteKind(code[at]);
    if ((kind & stops) != 0) return true;
    if ((kind & kStartsName) == 0) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < code.size() && (CodeByteKind(code[at]) & kInName) != 0) ++at;
    while (at < code.size() && (CodeByteKind(code[at]) & kTypeSuffix) != 0) ++at;
    const std::string_view word = code.substr(start, at - start);
    if (FindStatementRole(word) != nullptr || SameWord(word, "SUB") || SameWord(word, "FUNCTION") ||
        SameWord(word, "SELECT")) {
      return true;
    }
  }
  return false;
}

// Whether the code of line may tell a role: a name of the table, a SUB,
// FUNCTION or SELECT, or, in a line with literals, a comparison. Every line
// of a source is read ahead, and most hold none of these. Only the code
// is read, as the tokens are: the text of a literal makes no token.
bool MayTellRoles(std::string_view line, const std::vector<LineItem>& items) {
  const bool literals =
      std::any_of(items.begin(), items.end(), [](const LineItem& item) { return !item.Comment; });
  std::size_t from = 0;
  for (const LineItem& item : items) {
    if (item.Comment) {
      return CodeMayTellRoles(line.substr(from, item.Offset - std::min(from, item.Offset)),
                              literals);
    }
    const std::size_t quote = item.Offset - 1;
    if (quote > from && CodeMayTellRoles(line.substr(from, quote - from), literals)) return true;
    from = std::min(line.size(), item.Offset + item.Length + 1);
  }
  return CodeMayTellRoles(line.substr(from), literals);
}

namespace {

// What the program does, as the statement says.
void ReadStatementRoles(const std::vector<CodeToken>& tokens, const Statement& statement,
                        ProgramRoles& program) {
  const Head head = HeadOf(tokens, statement);
  if (head.Role != nullptr) {
    program.Plays = program.Plays || head.Role->Role == LiteralRole::kMusic;
    program.Draws = program.Draws || head.Role->Role == LiteralRole::kDrawing;
    if (head.Role->Role != LiteralRole::kCompared) {
      AddGivenNames(tokens, statement.Begin + 1, statement.End, head.Role->Role, program);
    }
  }
  ReadProcedure(tokens, statement, program);
  ReadGivenVariables(tokens, statement, program);
  ReadComparedVariables(tokens, statement, AssignmentOf(tokens, statement, head), program);
}

// The roles of the statement's literals from index fresh to before end.
void FindStatementRoles(RoleReading& reading, const ProgramRoles& program,
                        const Statement& statement, std::size_t fresh, std::size_t end) {
  const std::vector<CodeToken>& tokens = reading.Tokens;
  const Head head = HeadOf(tokens, statement);
  const std::size_t assignment = AssignmentOf(tokens, statement, head);
  bool shaped = false;
  for (std::size_t at = std::max(statement.Begin, fresh); at < end; ++at) {
    if (tokens[at].Kind != TokenKind::kLiteral) continue;
    if (!shaped) ShapeOf(tokens, statement, reading.Shape);
    shaped = true;
    reading.Found(reading.To, tokens[at].Item,
                  RoleOf(tokens, statement, reading.Shape, head, assignment, program, at));
  }
}

void TakeStatement(RoleReading& reading, ProgramRoles& program, const Statement& statement,
                   std::size_t end) {
  if (reading.Found == nullptr) {
    ReadStatementRoles(reading.Tokens, statement, program);
  } else {
    FindStatementRoles(reading, program, statement, reading.Fresh, end);
  }
}

// The most tokens a reading holds; a statement of more is read in windows
// of them, each with the first kHeadTokens tokens of the statement and the
// last kOverlapTokens of the window before.
constexpr std::size_t kMostTokens = 1 << 14;
constexpr std::size_t kHeadTokens = 64;
constexpr std::size_t kOverlapTokens = 16;

bool EndsStatement(const CodeToken& token) {
  return token.Kind == TokenKind::kColon || IsWord(token, "THEN") || IsWord(token, "ELSE");
}

// Takes the statements the tokens read so far make: at the line's end
// (last) all of them; else those that ended, and of one that goes on
// beyond the room, its window.
void TakeStatements(RoleReading& reading, ProgramRoles& program, bool last) {
  std::vector<CodeToken>& tokens = reading.Tokens;
  // The statements are parted by ":", and after THEN and ELSE, which begin
  // one of their own; a line's number is none of them.
  std::size_t begin =
      reading.LineStart && !tokens.empty() && tokens[0].Kind == TokenKind::kNumber ? 1 : 0;
  for (std::size_t at = begin; at < tokens.size(); ++at) {
    if (!EndsStatement(tokens[at])) continue;
    if (at > begin) TakeStatement(reading, program, Statement{begin, at}, at);
    begin = at + 1;
  }
  if (last) {
    if (tokens.size() > begin)
      TakeStatement(reading, program, {begin, tokens.size()}, tokens.size());
    tokens.clear();
    reading.Fresh = 0;
    return;
  }
  reading.LineStart = reading.LineStart && begin == 0;
  if (tokens.size() - begin < kMostTokens / 2) {
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(begin));
    reading.Fresh = reading.Fresh > begin ? reading.Fresh - begin : 0;
    return;
  }
  const std::size_t tail = tokens.size() - kOverlapTokens;
  TakeStatement(reading, program, {begin, tokens.size()}, tail);
  std::copy(tokens.begin() + static_cast<std::ptrdiff_t>(tail), tokens.end(),
            tokens.begin() + static_cast<std::ptrdiff_t>(begin + kHeadTokens));
  tokens.resize(begin + kHeadTokens + kOverlapTokens);
  tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(begin));
  reading.Fresh = kHeadTokens;
}

void PushToken(RoleReading& reading, ProgramRoles& program, const CodeToken& token) {
  reading.Tokens.push_back(token);
  if (reading.Tokens.size() >= kMostTokens) [[unlikely]]
    TakeStatements(reading, program, false);
}

void ReadCode(RoleReading& reading, ProgramRoles& program, std::string_view code) {
  AddCodeTokens(code, [&](const CodeToken& token) { PushToken(reading, program, token); });
}

}  // namespace

void StartRoleReading(std::string_view line, RoleReading& reading) {
  reading.Line = line;
  reading.From = 0;
  reading.ItemsRead = 0;
  reading.Ended = false;
  reading.LineStart = true;
  reading.Fresh = 0;
  reading.Tokens.clear();
}

void ReadRoleItems(const std::vector<LineItem>& items, ProgramRoles& program,
                   RoleReading& reading) {
  const std::string_view line = reading.Line;
  for (std::size_t i = 0; i < items.size() && !reading.Ended; ++i) {
    const LineItem& item = items[i];
    const std::size_t from = reading.From;
    if (item.Comment) {
      ReadCode(reading, program, line.substr(from, item.Offset - std::min(from, item.Offset)));
      reading.Ended = true;
      break;
    }
    const std::size_t quote = item.Offset - 1;
    if (quote > from) ReadCode(reading, program, line.substr(from, quote - from));
    PushToken(reading, program,
              {TokenKind::kLiteral, line.substr(item.Offset, item.Length), reading.ItemsRead + i});
    reading.From = std::min(line.size(), item.Offset + item.Length + 1);
  }
  reading.ItemsRead += items.size();
}

void EndRoleReading(ProgramRoles& program, RoleReading& reading) {
  if (!reading.Ended) ReadCode(reading, program, reading.Line.substr(reading.From));
  reading.Ended = true;
  TakeStatements(reading, program, true);
}

void ReadProgramRoles(std::string_view line, const std::vector<LineItem>& items,
                      ProgramRoles& program) {
  if (!MayTellRoles(line, items)) return;
  RoleReading& reading = program.Reading;
  reading.Found = nullptr;
  StartRoleReading(line, reading);
  ReadRoleItems(items, program, reading);
  EndRoleReading(program, reading);
}

void FindLiteralRoles(std::string_view line, const std::vector<LineItem>& items,
                      ProgramRoles& program, std::vector<LiteralRole>& roles) {
  roles.assign(items.size(), LiteralRole::kProse);
  RoleReading& reading = program.Reading;
  reading.Found = [](void* to, std::size_t item, LiteralRole role) {
    (*static_cast<std::vector<LiteralRole>*>(to))[item] = role;
  };
  reading.To = &roles;
  StartRoleReading(line, reading);
  ReadRoleItems(items, program, reading);
  EndRoleReading(program, reading);
  reading.Found = nullptr;
}

namespace {

// Whether text reads whole as commands of syntax; a letter of prefixes
// stands before another command, and with pairs a command of two letters
// (TA, ML...) is read first.
bool ReadsAsCommands(std::string_view text, const CommandSyntax& syntax, std::string_view prefixes,
                     bool music) {
  std::size_t at = 0;
  std::size_t commands = 0;
  SkipBlanks(text, at);
  while (at < text.size()) {
    const char letter = Upper(text[at]);
    ++at;
    if (music && (letter == '<' || letter == '>')) {
    } else if (music && letter == 'M') {
      if (at == text.size()) return false;
      const char mode = Upper(text[at]);
      if (mode != 'L' && mode != 'N' && mode != 'S' && mode != 'F' && mode != 'B') return false;
      ++at;
    } else if (music && letter >= 'A' && letter <= 'G') {
      if (at < text.size() && (text[at] == '#' || text[at] == '+' || text[at] == '-')) ++at;
      SkipNumber(text, at, false);
      while (at < text.size() && text[at] == '.') ++at;
    } else if (!music && letter == 'T') {
      if (at == text.size() || Upper(text[at]) != 'A') return false;
      ++at;
      if (!SkipNumber(text, at, true)) return false;
    } else if (!music && letter == 'M') {
      SkipBlanks(text, at);
      if (!SkipNumber(text, at, true) || at == text.size() || text[at] != ',') return false;
      ++at;
      if (!SkipNumber(text, at, true)) return false;
    } else if (!music && letter == 'P') {
      if (!SkipNumber(text, at, false) || at == text.size() || text[at] != ',') return false;
      ++at;
      if (!SkipNumber(text, at, false)) return false;
    } else if (prefixes.find(letter) != std::string_view::npos) {
      continue;  // the command it stands before follows
    } else {
      const std::size_t found = syntax.Letters.find(letter);
      if (found == std::string_view::npos) return false;
      const bool number = SkipNumber(text, at, false);
      if (syntax.Numbered[found] == '2' && !number) return false;
      if (music && letter == 'P') {
        while (at < text.size() && text[at] == '.') ++at;
      }
    }
    ++commands;
    SkipBlanks(text, at);
  }
  return commands > 0;
}

}  // namespace

bool IsMusic(std::string_view text) {
  return ReadsAsCommands(text, {"OLTPNV", "222222"}, "", true);
}

bool IsDrawing(std::string_view text) {
  return ReadsAsCommands(text, {"UDLREFGHACS", "11111111222"}, "BN", false);
}

}  // namespace quorvane
