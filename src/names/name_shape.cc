#include "names/name_shape.h"

#include <algorithm>

#include "host/paths.h"

namespace quorvane {

namespace {

constexpr std::string_view kSwitch = "/C";

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

bool IsSeparator(char byte) { return byte == '/' || byte == '\\'; }

// Whether "/C" at offset at is the switch rather than part of a path: it
// starts a word, and the rest of the word holds no separator.
bool IsSwitchAt(std::string_view name, std::size_t at) {
  if (at > 0 && !IsBlank(name[at - 1])) return false;
  for (std::size_t i = at + kSwitch.size(); i < name.size() && !IsBlank(name[i]); ++i) {
    if (IsSeparator(name[i])) return false;
  }
  return true;
}

// Where the switch stands in name, from 1; 0: nowhere.
Position FindSwitch(const Text& name) {
  const Text upper = UpperText(name);
  for (std::size_t at = upper.find(kSwitch); at != Text::npos; at = upper.find(kSwitch, at + 1)) {
    if (IsSwitchAt(upper, at)) return at + 1;
  }
  return 0;
}

bool IsSwitchArgument(const Text& argument) { return NameUnderSwitch(argument) == kSwitch; }

bool IsBlankArgument(const Text& argument) {
  return std::all_of(argument.begin(), argument.end(), IsBlank);
}

}  // namespace

Text NameUnderSwitch(const Text& name) { return UpperText(TrimLeft(TrimRight(name))); }

Position ApplySwitch(Text& name) {
  const Position at = FindSwitch(name);
  if (at == 0) return 0;
  const std::size_t offset = at - 1;
  name = NameUnderSwitch(name.substr(0, offset) + name.substr(offset + kSwitch.size()));
  return at;
}

SourceList ListSources(const std::vector<Text>& arguments) {
  SourceList sources;
  for (const Text& argument : arguments) {
    if (IsSwitchArgument(argument)) {
      sources.CommentSwitch = FindSwitch(argument);
    } else if (!IsBlankArgument(argument)) {
      sources.Names.push_back(argument);
    }
  }
  if (sources.CommentSwitch != 0) {
    for (Text& name : sources.Names) name = NameUnderSwitch(name);
  }
  return sources;
}

DerivedNames DeriveNames(std::string_view name, ExtractNameRule rule) {
  const std::size_t start = FolderLength(name, Separators::kDos);
  std::size_t dot = name.find('.', start);
  if (dot == std::string_view::npos) return {Text(name) + ".BAS", Text(name) + ".SPL"};
  if (rule == ExtractNameRule::kLastPeriod) dot = name.rfind('.');
  return {Text(name), Text(name.substr(0, dot + 1)) + "SPL"};
}

}  // namespace quorvane
