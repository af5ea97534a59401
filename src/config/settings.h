// The settings a project keeps for the check, the fix, the translators'
// modes and the language server, and the rule that combines them.
//
// They come from TOML files (config_file.h reads one, config_search.h finds
// them for a source): a personal one, $XDG_CONFIG_HOME/quorvane/config.toml,
// then every .quorvane.toml from the top of the source's repository down to
// its folder. Settings::Merge adds a nearer file over a farther one: a list
// (lang, extensions, exclude, words, accept, ignore-patterns) grows by the
// nearer file's items after the farther's, a scalar (comments, syntax,
// encoding, all-words, suggest, severity) takes the nearer file's value.
// Settings::Override lays what a caller was told directly (the command
// line, an editor's settings) over what the files say: every value given
// there wins, a list included, but for exclude, words and accept, which
// add, as --exclude and --words do. Every value keeps where it came from,
// for --show-config and for the warnings about it. File names and globs
// are made absolute against their file's folder when read, so that a
// merge never changes what they name. The output format is no setting: a
// file must not turn a script's standard output into SARIF.
#ifndef QUORVANE_CONFIG_SETTINGS_H_
#define QUORVANE_CONFIG_SETTINGS_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace quorvane {

// Where a value was set: a file and the line of its key, or a caller's
// name ("command line") with line 0.
struct Origin {
  Text File;
  std::int64_t Line = 0;
};

template <typename T>
struct Setting {
  std::optional<T> Value;
  Origin From;
  bool given() const { return Value.has_value(); }
};

template <typename T>
struct Listed {
  T Value;
  Origin From;
};

// A glob of exclude and the folder it is relative to, absolute; a glob
// without "/" matches a name anywhere below Base, one with "/" the path
// from Base.
struct ExcludeGlob {
  Text Base;
  Text Glob;
  bool operator==(const ExcludeGlob&) const = default;
};

// all-words: true turns every filter off, a list the filters it names
// (prose, code, names, keywords, compounds, language, roles, capitalised,
// repeated, letters, prefixes), false none.
struct FilterChoice {
  bool All = false;
  std::vector<Text> Names;
  bool operator==(const FilterChoice&) const = default;
};

enum class SettingsSyntax { kBasic, kDos };
enum class DiagnosticSeverity { kError, kWarning, kInformation, kHint };

struct Settings {
  Setting<bool> Comments;                // check the comments too, as /C does
  std::vector<Listed<Text>> Lang;        // the dictionaries, in order
  Setting<SettingsSyntax> Syntax;        // how comments are read
  Setting<Text> Encoding;                // the code page of text that is not UTF-8
  std::vector<Listed<Text>> Extensions;  // of the sources a folder's walk takes, without "."
  std::vector<Listed<ExcludeGlob>> Exclude;
  std::vector<Listed<Text>> Words;           // word files, absolute paths
  std::vector<Listed<Text>> Accept;          // words accepted as the word files' are
  std::vector<Listed<Text>> IgnorePatterns;  // ECMAScript regular expressions
  Setting<FilterChoice> AllWords;
  Setting<std::int64_t> Suggest;         // how many suggestions, 0 for none
  Setting<DiagnosticSeverity> Severity;  // of the language server's diagnostics

  // Adds nearer, a file nearer the source, over these settings.
  void Merge(const Settings& nearer);
  // Lays given over these settings: its lists replace these, but for
  // Exclude, Words and Accept, which it adds to.
  void Override(const Settings& given);
};

// The name of a value as a file spells it, and back.
const char* SyntaxName(SettingsSyntax syntax);
const char* SeverityName(DiagnosticSeverity severity);
std::optional<SettingsSyntax> SyntaxNamed(std::string_view name);
std::optional<DiagnosticSeverity> SeverityNamed(std::string_view name);

// The settings in force, one line a key ("key = value  # FILE:LINE"), in
// TOML, for --show-config: a key no file and no option sets is left out.
Text DescribeSettings(const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_CONFIG_SETTINGS_H_
