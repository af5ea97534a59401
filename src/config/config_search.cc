#include "config/config_search.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "host/console.h"
#include "host/environment.h"
#include "host/paths.h"
#include "host/project_folders.h"
#include "host/small_files.h"

namespace quorvane {

namespace {

// The folder of the personal files: $XDG_CONFIG_HOME/quorvane, where that
// is an absolute path (the XDG rule: a relative one is ignored), else
// $HOME/.config/quorvane.
Text PersonalFolder() {
  const Text xdg = EnvironmentValue("XDG_CONFIG_HOME");
  if (xdg.starts_with('/')) return xdg + "/quorvane";
  const Text home = EnvironmentValue("HOME");
  if (home.empty()) return "";
  return home + "/.config/quorvane";
}

Text InFolder(const Text& folder, const char* name) {
  return folder + (folder.ends_with('/') ? "" : "/") + name;
}

}  // namespace

ConfigSearch::ConfigSearch(ConfigChoice choice, Reporter report)
    : Choice_(std::move(choice)), Report_(std::move(report)) {}

Text ConfigSearch::PersonalConfigPath() {
  const Text folder = PersonalFolder();
  return folder.empty() ? folder : InFolder(folder, "config.toml");
}

Text ConfigSearch::PersonalWordsPath() {
  const Text folder = PersonalFolder();
  return folder.empty() ? folder : InFolder(folder, "words");
}

const ConfigFile* ConfigSearch::FileAt(const Text& path) {
  auto known = Files_.find(path);
  if (known == Files_.end()) {
    known = Files_.emplace(path, ReadConfigFile(path)).first;
    if (known->second && Report_) {
      for (const ConfigProblem& problem : known->second->Problems)
        Report_(problem, known->second->Broken);
    }
  }
  return known->second ? &*known->second : nullptr;
}

void ConfigSearch::AddFile(const Text& path, SourceSettings& settings) {
  const ConfigFile* file = FileAt(path);
  if (file == nullptr) return;
  settings.Files.push_back(path);
  if (file->Broken) {
    if (settings.Broken == nullptr) settings.Broken = file;
    return;
  }
  settings.Values.Merge(file->Values);
}

const SourceSettings& ConfigSearch::ForFolder(const Text& folder) {
  if (const auto known = Folders_.find(folder); known != Folders_.end()) return known->second;
  SourceSettings settings;
  if (Choice_.How == ConfigChoice::Kind::kNamed) {
    AddFile(Choice_.Named, settings);
    if (const ConfigFile* file = FileAt(Choice_.Named);
        file == nullptr && settings.Broken == nullptr) {
      // Named but not there: as broken as a file that cannot be read.
      ConfigFile missing;
      missing.Path = Choice_.Named;
      missing.Broken = true;
      missing.Problems.push_back({Choice_.Named, 0, "cannot read it: " + DescribeError(ENOENT)});
      if (Report_) Report_(missing.Problems.front(), true);
      Files_[Choice_.Named] = std::move(missing);
      settings.Broken = &*Files_[Choice_.Named];
    }
  } else if (Choice_.How == ConfigChoice::Kind::kSearch) {
    if (const Text personal = PersonalConfigPath(); !personal.empty()) AddFile(personal, settings);
    if (const Text words = PersonalWordsPath(); !words.empty()) {
      bool regular = false;
      std::uint64_t size = 0;
      if (ExamineFile(words, regular, size) == 0) {
        settings.Values.Words.insert(settings.Values.Words.begin(), {words, {words, 0}});
      }
    }
    std::vector<Text> folders = FoldersUpToRepository(InFolder(folder, "."));
    std::reverse(folders.begin(), folders.end());
    for (const Text& above : folders) AddFile(InFolder(above, kProjectConfigFile), settings);
  }
  return Folders_.emplace(folder, std::move(settings)).first->second;
}

const SourceSettings& ConfigSearch::ForSource(const Text& path) {
  const Text folder = path == "-" ? Text() : FolderOf(path);
  return ForFolder(folder.empty() ? Text(".") : folder);
}

void ConfigSearch::Forget() {
  Files_.clear();
  Folders_.clear();
}

}  // namespace quorvane
