#include "config/config_file.h"

#include <stdlib.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <regex>
#include <string>

#include "host/console.h"
#include "host/small_files.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

constexpr std::size_t kLargestConfig = 1 << 20;

// The filters all-words may name, as --all-words=LIST does.
constexpr std::string_view kFilterNames[] = {"prose",     "code",     "names",   "keywords",
                                             "compounds", "language", "roles",   "capitalised",
                                             "repeated",  "letters",  "prefixes"};

const char* TypeName(toml::node_type type) {
  switch (type) {
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a number with a fraction";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
      return "a date or time";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::table:
      return "a table";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

std::int64_t LineOf(const toml::node& node) {
  return static_cast<std::int64_t>(node.source().begin.line);
}

// What ParseConfig fills, for the readers of the keys.
struct Reading {
  ConfigFile& File;
  const Text& Folder;
  const Text& Key;
  const toml::node& Node;

  Origin Here() const { return {File.Path, LineOf(Node)}; }
  Origin At(const toml::node& item) const { return {File.Path, LineOf(item)}; }

  void Warn(std::int64_t line, const Text& message) const {
    File.Problems.push_back({File.Path, line, message});
  }
  void WrongType(const char* wanted) const {
    Warn(LineOf(Node),
         "key " + QuotedText(Key) + " takes " + wanted + ", not " + TypeName(Node.type()));
  }
};

// A path relative to the file's folder made absolute.
Text Absolute(const Text& folder, const Text& name) {
  if (name.starts_with('/')) return name;
  return folder + (folder.ends_with('/') ? "" : "/") + name;
}

// The strings of an array (or a lone string, a list of one). Returns false
// having warned when the value is neither; an item that is no string is
// warned about and left out.
bool ReadStrings(const Reading& reading, std::vector<std::pair<Text, Origin>>& strings) {
  if (const auto* lone = reading.Node.as_string()) {
    strings.push_back({Text(lone->get()), reading.Here()});
    return true;
  }
  const toml::array* array = reading.Node.as_array();
  if (array == nullptr) {
    reading.WrongType("an array of strings");
    return false;
  }
  for (const toml::node& item : *array) {
    if (const auto* string = item.as_string()) {
      strings.push_back({Text(string->get()), reading.At(item)});
    } else {
      reading.Warn(LineOf(item), "key " + QuotedText(reading.Key) + " takes strings, not " +
                                     TypeName(item.type()));
    }
  }
  return true;
}

void ReadList(const Reading& reading, std::vector<Listed<Text>>& list) {
  std::vector<std::pair<Text, Origin>> strings;
  ReadStrings(reading, strings);
  for (auto& [value, from] : strings) list.push_back({std::move(value), from});
}

std::optional<Text> ReadString(const Reading& reading) {
  if (const auto* string = reading.Node.as_string()) return Text(string->get());
  reading.WrongType("a string");
  return std::nullopt;
}

void ReadComments(const Reading& reading, Settings& settings) {
  if (const auto* boolean = reading.Node.as_boolean()) {
    settings.Comments = {boolean->get(), reading.Here()};
  } else {
    reading.WrongType("a boolean");
  }
}

void ReadSyntax(const Reading& reading, Settings& settings) {
  const auto name = ReadString(reading);
  if (!name) return;
  if (const auto syntax = SyntaxNamed(*name)) {
    settings.Syntax = {*syntax, reading.Here()};
  } else {
    reading.Warn(LineOf(reading.Node),
                 "key 'syntax' takes \"basic\" or \"dos\", not \"" + *name + "\"");
  }
}

void ReadEncoding(const Reading& reading, Settings& settings) {
  if (const auto name = ReadString(reading)) settings.Encoding = {*name, reading.Here()};
}

void ReadExtensions(const Reading& reading, Settings& settings) {
  ReadList(reading, settings.Extensions);
  for (Listed<Text>& extension : settings.Extensions) {
    if (extension.Value.starts_with('.')) extension.Value.erase(0, 1);
  }
}

void ReadExclude(const Reading& reading, Settings& settings) {
  std::vector<std::pair<Text, Origin>> globs;
  ReadStrings(reading, globs);
  for (auto& [glob, from] : globs)
    settings.Exclude.push_back({{reading.Folder, std::move(glob)}, from});
}

void ReadWords(const Reading& reading, Settings& settings) {
  std::vector<std::pair<Text, Origin>> names;
  ReadStrings(reading, names);
  for (auto& [name, from] : names) settings.Words.push_back({Absolute(reading.Folder, name), from});
}

void ReadAccept(const Reading& reading, Settings& settings) { ReadList(reading, settings.Accept); }

void ReadIgnorePatterns(const Reading& reading, Settings& settings) {
  std::vector<std::pair<Text, Origin>> patterns;
  ReadStrings(reading, patterns);
  for (auto& [pattern, from] : patterns) {
    try {
      std::regex check(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& error) {
      reading.Warn(from.Line, "key 'ignore-patterns': \"" + pattern +
                                  "\" is not a regular expression: " + error.what());
      continue;
    }
    settings.IgnorePatterns.push_back({std::move(pattern), from});
  }
}

bool IsFilterName(std::string_view name) {
  for (const std::string_view known : kFilterNames) {
    if (name == known) return true;
  }
  return false;
}

void ReadAllWords(const Reading& reading, Settings& settings) {
  if (const auto* boolean = reading.Node.as_boolean()) {
    settings.AllWords = {FilterChoice{boolean->get(), {}}, reading.Here()};
    return;
  }
  if (!reading.Node.is_array()) {
    reading.WrongType("a boolean or an array of filter names");
    return;
  }
  std::vector<std::pair<Text, Origin>> names;
  ReadStrings(reading, names);
  FilterChoice choice;
  for (auto& [name, from] : names) {
    if (IsFilterName(name)) {
      choice.Names.push_back(std::move(name));
    } else {
      reading.Warn(from.Line, "key 'all-words' names no filter " + QuotedText(name) +
                                  " (prose, code, names, keywords, compounds, language, roles, "
                                  "capitalised, repeated, letters, prefixes)");
    }
  }
  settings.AllWords = {std::move(choice), reading.Here()};
}

void ReadSuggest(const Reading& reading, Settings& settings) {
  const auto* integer = reading.Node.as_integer();
  if (integer == nullptr) {
    reading.WrongType("an integer");
  } else if (integer->get() < 0 || integer->get() > 9) {
    reading.Warn(LineOf(reading.Node),
                 "key 'suggest' takes 0 to 9, not " + std::to_string(integer->get()));
  } else {
    settings.Suggest = {integer->get(), reading.Here()};
  }
}

void ReadSeverity(const Reading& reading, Settings& settings) {
  const auto name = ReadString(reading);
  if (!name) return;
  if (const auto severity = SeverityNamed(*name)) {
    settings.Severity = {*severity, reading.Here()};
  } else {
    reading.Warn(
        LineOf(reading.Node),
        "key 'severity' takes \"error\", \"warning\", \"information\" or \"hint\", not \"" + *name +
            "\"");
  }
}

struct KeyRule {
  const char* Name;
  void (*Read)(const Reading&, Settings&);
};

const KeyRule kKeys[] = {
    {"comments", ReadComments},
    {"lang", [](const Reading& reading, Settings& settings) { ReadList(reading, settings.Lang); }},
    {"syntax", ReadSyntax},
    {"encoding", ReadEncoding},
    {"extensions", ReadExtensions},
    {"exclude", ReadExclude},
    {"words", ReadWords},
    {"accept", ReadAccept},
    {"ignore-patterns", ReadIgnorePatterns},
    {"all-words", ReadAllWords},
    {"suggest", ReadSuggest},
    {"severity", ReadSeverity},
};

const KeyRule* RuleFor(std::string_view key) {
  for (const KeyRule& rule : kKeys) {
    if (key == rule.Name) return &rule;
  }
  return nullptr;
}

}  // namespace

Text DescribeProblem(const ConfigProblem& problem) {
  return QuotedName(problem.File) +
         (problem.Line > 0 ? ":" + std::to_string(problem.Line) : Text()) + ": " + problem.Message;
}

ConfigFile ParseConfig(std::string_view text, const Text& path, const Text& folder) {
  ConfigFile file;
  file.Path = path;
  toml::table table;
  try {
    table = toml::parse(text, std::string_view(path));
  } catch (const toml::parse_error& error) {
    file.Broken = true;
    file.Problems.push_back({path, static_cast<std::int64_t>(error.source().begin.line),
                             "not a TOML file: " + Text(error.description())});
    return file;
  }
  for (const auto& [key, node] : table) {
    const Text name(key.str());
    const KeyRule* rule = RuleFor(name);
    if (rule == nullptr) {
      file.Problems.push_back({path, static_cast<std::int64_t>(key.source().begin.line),
                               "unknown key " + QuotedText(name)});
      continue;
    }
    rule->Read(Reading{file, folder, name, node}, file.Values);
  }
  // The table holds its keys in their order, not the file's.
  std::stable_sort(file.Problems.begin(), file.Problems.end(),
                   [](const ConfigProblem& a, const ConfigProblem& b) { return a.Line < b.Line; });
  return file;
}

std::optional<ConfigFile> ReadConfigFile(const Text& path) {
  const auto broken = [&path](const Text& why) {
    ConfigFile file;
    file.Path = path;
    file.Broken = true;
    file.Problems.push_back({path, 0, why});
    return file;
  };
  bool regular = false;
  std::uint64_t size = 0;
  if (const int error = ExamineFile(path, regular, size)) {
    // A folder on the way that may not be searched hides the file as
    // well as its absence would (a run as another user, HOME kept).
    if (error == ENOENT || error == ENOTDIR || error == EACCES) return std::nullopt;
    return broken("cannot read it: " + DescribeError(error));
  }
  if (!regular) return broken("not a regular file");
  if (size > kLargestConfig) return broken("over 1 MiB, too large for a settings file");
  Text bytes;
  if (const int error = ReadFileStart(path, kLargestConfig + 1, bytes)) {
    return broken("cannot read it: " + DescribeError(error));
  }
  if (bytes.size() > kLargestConfig) return broken("over 1 MiB, too large for a settings file");
  const std::size_t cut = path.rfind('/');
  Text folder = cut == Text::npos ? Text(".") : path.substr(0, cut == 0 ? 1 : cut);
  if (char* real = realpath(folder.c_str(), nullptr)) {
    folder = real;
    free(real);
  }
  return ParseConfig(bytes, path, folder);
}

}  // namespace quorvane
