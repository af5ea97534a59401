#include "config/settings.h"

#include <cstdio>

#include "text/quoted_name.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

template <typename T>
void TakeNearer(Setting<T>& value, const Setting<T>& nearer) {
  if (nearer.given()) value = nearer;
}

template <typename T>
void Append(std::vector<Listed<T>>& items, const std::vector<Listed<T>>& more) {
  items.insert(items.end(), more.begin(), more.end());
}

template <typename T>
void Replace(std::vector<Listed<T>>& items, const std::vector<Listed<T>>& given) {
  if (!given.empty()) items = given;
}

// A TOML basic string: the quotes and backslashes escaped, and every
// character a terminal acts on (a C0 or C1 control, DEL, a bidirectional
// control) written \uXXXX, so that the output is safe to show as well as
// to read back.
Text Quoted(std::string_view value) {
  Text quoted = "\"";
  for (std::size_t at = 0; at < value.size();) {
    const char byte = value[at];
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += byte;
      ++at;
      continue;
    }
    if (ControlCharacterAt(value, at) == 0) {
      quoted += byte;
      ++at;
      continue;
    }
    char32_t code = static_cast<unsigned char>(byte);
    const std::size_t length = code < 0x80 ? 1 : Utf8Length(value, at, code);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
    quoted += escape;
    at += length;
  }
  return quoted + "\"";
}

// The place a value comes from, for a TOML comment: a file name escaped
// as findings lines escape it, so that no byte of it ends the comment.
Text Where(const Origin& from) {
  const Text file = EscapedName(from.File);
  return from.Line > 0 ? file + ":" + std::to_string(from.Line) : file;
}

void AddScalar(const char* key, const Text& value, const Origin& from, Text& out) {
  out += Text(key) + " = " + value + "  # " + Where(from) + "\n";
}

template <typename T, typename Show>
void AddList(const char* key, const std::vector<Listed<T>>& items, Show show, Text& out) {
  if (items.empty()) return;
  out += Text(key) + " = [\n";
  for (const Listed<T>& item : items)
    out += "  " + show(item.Value) + ",  # " + Where(item.From) + "\n";
  out += "]\n";
}

Text FilterValue(const FilterChoice& choice) {
  if (choice.Names.empty()) return choice.All ? "true" : "false";
  Text list = "[";
  for (std::size_t i = 0; i < choice.Names.size(); ++i)
    list += (i > 0 ? ", " : "") + Quoted(choice.Names[i]);
  return list + "]";
}

}  // namespace

void Settings::Merge(const Settings& nearer) {
  TakeNearer(Comments, nearer.Comments);
  Append(Lang, nearer.Lang);
  TakeNearer(Syntax, nearer.Syntax);
  TakeNearer(Encoding, nearer.Encoding);
  Append(Extensions, nearer.Extensions);
  Append(Exclude, nearer.Exclude);
  Append(Words, nearer.Words);
  Append(Accept, nearer.Accept);
  Append(IgnorePatterns, nearer.IgnorePatterns);
  TakeNearer(AllWords, nearer.AllWords);
  TakeNearer(Suggest, nearer.Suggest);
  TakeNearer(Severity, nearer.Severity);
}

void Settings::Override(const Settings& given) {
  TakeNearer(Comments, given.Comments);
  Replace(Lang, given.Lang);
  TakeNearer(Syntax, given.Syntax);
  TakeNearer(Encoding, given.Encoding);
  Replace(Extensions, given.Extensions);
  Append(Exclude, given.Exclude);
  Append(Words, given.Words);
  Append(Accept, given.Accept);
  Replace(IgnorePatterns, given.IgnorePatterns);
  TakeNearer(AllWords, given.AllWords);
  TakeNearer(Suggest, given.Suggest);
  TakeNearer(Severity, given.Severity);
}

const char* SyntaxName(SettingsSyntax syntax) {
  return syntax == SettingsSyntax::kDos ? "dos" : "basic";
}

const char* SeverityName(DiagnosticSeverity severity) {
  switch (severity) {
    case DiagnosticSeverity::kError:
      return "error";
    case DiagnosticSeverity::kWarning:
      return "warning";
    case DiagnosticSeverity::kInformation:
      return "information";
    case DiagnosticSeverity::kHint:
      return "hint";
  }
  return "information";
}

std::optional<SettingsSyntax> SyntaxNamed(std::string_view name) {
  if (name == "basic") return SettingsSyntax::kBasic;
  if (name == "dos") return SettingsSyntax::kDos;
  return std::nullopt;
}

std::optional<DiagnosticSeverity> SeverityNamed(std::string_view name) {
  for (const auto severity : {DiagnosticSeverity::kError, DiagnosticSeverity::kWarning,
                              DiagnosticSeverity::kInformation, DiagnosticSeverity::kHint}) {
    if (name == SeverityName(severity)) return severity;
  }
  return std::nullopt;
}

Text DescribeSettings(const Settings& settings) {
  Text out;
  const auto text = [](const Text& value) { return Quoted(value); };
  if (settings.Comments.given()) {
    AddScalar("comments", *settings.Comments.Value ? "true" : "false", settings.Comments.From, out);
  }
  AddList("lang", settings.Lang, text, out);
  if (settings.Syntax.given()) {
    AddScalar("syntax", Quoted(SyntaxName(*settings.Syntax.Value)), settings.Syntax.From, out);
  }
  if (settings.Encoding.given())
    AddScalar("encoding", Quoted(*settings.Encoding.Value), settings.Encoding.From, out);
  AddList("extensions", settings.Extensions, text, out);
  AddList(
      "exclude", settings.Exclude,
      [](const ExcludeGlob& glob) {
        return Quoted(glob.Base + (glob.Base.ends_with('/') ? "" : "/") + glob.Glob);
      },
      out);
  AddList("words", settings.Words, text, out);
  AddList("accept", settings.Accept, text, out);
  AddList("ignore-patterns", settings.IgnorePatterns, text, out);
  if (settings.AllWords.given())
    AddScalar("all-words", FilterValue(*settings.AllWords.Value), settings.AllWords.From, out);
  if (settings.Suggest.given()) {
    AddScalar("suggest", std::to_string(*settings.Suggest.Value), settings.Suggest.From, out);
  }
  if (settings.Severity.given()) {
    AddScalar("severity", Quoted(SeverityName(*settings.Severity.Value)), settings.Severity.From,
              out);
  }
  return out;
}

}  // namespace quorvane
