#include "app/source_folders.h"

#include <stdlib.h>

#include <memory>

#include "host/files.h"
#include "host/folder_index.h"
#include "host/paths.h"
#include "names/dos_names.h"
#include "names/name_shape.h"
#include "walk/source_walk.h"

namespace quorvane {

namespace {

constexpr char kStandardInput[] = "-";

Text CurrentFolder() {
  const std::unique_ptr<char, decltype(&free)> real(realpath(".", nullptr), &free);
  return real ? Text(real.get()) : Text("/");
}

// The settings for a source in folder, the command line's over the files'.
Settings SettingsIn(const CheckOptions& options, const Text& folder) {
  Settings settings = options.Search->ForFolder(folder.empty() ? Text(".") : folder).Values;
  settings.Override(options.Given);
  return settings;
}

std::vector<ExcludeGlob> GlobsOf(const Settings& settings) {
  std::vector<ExcludeGlob> globs;
  for (const Listed<ExcludeGlob>& glob : settings.Exclude) globs.push_back(glob.Value);
  return globs;
}

// The folder name stands for, found as a DOS name; empty when it is none.
Text FolderNamed(const Text& name, FolderIndex& index) {
  if (IsFolder(name)) return name;
  Text trimmed = name;
  while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
  const DosName resolved = ResolveDosName(trimmed, index);
  return resolved.Matches.empty() && IsFolder(resolved.Path) ? resolved.Path : Text();
}

bool WalkNamed(const CheckOptions& options, const Text& folder, std::vector<Text>& sources) {
  WalkRules rules;
  for (const Listed<Text>& extension : SettingsIn(options, folder).Extensions) {
    rules.Extensions.push_back(extension.Value);
  }
  rules.Hidden = options.Hidden;
  rules.NoIgnore = options.NoIgnore;
  rules.ExcludeIn = [&options](const Text& in) { return GlobsOf(SettingsIn(options, in)); };
  return WalkSources(folder, rules, sources);
}

}  // namespace

bool ExpandSourceFolders(CheckOptions& options, std::vector<Text>& names) {
  const Text here = CurrentFolder();
  for (Listed<ExcludeGlob>& glob : options.Given.Exclude) {
    if (glob.Value.Base.empty()) glob.Value.Base = here;
  }
  bool read = true;
  std::vector<Text> sources;
  FolderIndex index;
  for (const Text& name : names) {
    if (name == kStandardInput) {
      sources.push_back(name);
      continue;
    }
    const Text source = DeriveNames(name).Source;
    // A folder cannot be read as a source: where no NAME.BAS stands for
    // it, it stands for its sources. Its name is a DOS name, as a source's
    // is (/C upper-cases the names).
    const Text folder = FolderNamed(name, index);
    const bool source_there = source != name && PathExists(ResolveDosName(source, index).Path);
    if (!folder.empty() && !source_there) {
      read = WalkNamed(options, folder, sources) && read;
    } else if (!IsExcluded(source, GlobsOf(SettingsIn(options, FolderOf(source))))) {
      sources.push_back(name);
    }
  }
  names = std::move(sources);
  return read;
}

}  // namespace quorvane
