// The settings in force for a source, as the check, the fix, the
// translators' modes and the language server ask for them.
//
// A ConfigSearch reads, for a source at a path (or for a folder, where an
// editor's unsaved buffer has no path of its own), the personal settings
// file, $XDG_CONFIG_HOME/quorvane/config.toml ($HOME/.config when that is
// not set), then every .quorvane.toml from the top of the source's
// repository (the nearest folder above it that holds .git, or else the
// root) down to the source's folder, the way .quorvane-words files are
// found, and merges them farthest first (Settings::Merge). The personal
// words file, "words" beside the personal settings file, comes first among
// the word files when it exists. --config=FILE reads that one file
// instead, --no-config none. Each file is read once, when first needed,
// and its problems are handed to the reporter then, once; Forget reads
// them afresh (an editor's server, after a file changed). A caller lays
// its own settings over the answer with Settings::Override:
//
//   ConfigSearch search(ConfigChoice{}, report);
//   const SourceSettings& found = search.ForSource("src/GAME.BAS");
//   if (found.Broken) { /* the source is not checked */ }
//   Settings settings = found.Values;
//   settings.Override(from_the_command_line);
#ifndef QUORVANE_CONFIG_CONFIG_SEARCH_H_
#define QUORVANE_CONFIG_CONFIG_SEARCH_H_

#include <functional>
#include <map>
#include <optional>

#include "config/config_file.h"
#include "config/settings.h"
#include "text/text.h"

namespace quorvane {

struct ConfigChoice {
  enum class Kind { kSearch, kNamed, kNone };
  Kind How = Kind::kSearch;
  Text Named;  // with kNamed: the file, as given
};

struct SourceSettings {
  Settings Values;
  std::vector<Text> Files;             // the settings files read for it, farthest first
  const ConfigFile* Broken = nullptr;  // the first of them that is broken, if any
};

class ConfigSearch {
 public:
  // Called once for each problem of a file, when the file is first read;
  // broken says whether the file is not used at all.
  using Reporter = std::function<void(const ConfigProblem& problem, bool broken)>;

  ConfigSearch(ConfigChoice choice, Reporter report);

  // The settings for the source at path (the current folder's for "-").
  const SourceSettings& ForSource(const Text& path);
  // The settings for a source in folder.
  const SourceSettings& ForFolder(const Text& folder);

  // Reads every file again when next asked.
  void Forget();

  // The personal settings file and words file searched for, absolute;
  // empty when neither HOME nor XDG_CONFIG_HOME says where.
  static Text PersonalConfigPath();
  static Text PersonalWordsPath();

 private:
  const ConfigFile* FileAt(const Text& path);
  void AddFile(const Text& path, SourceSettings& settings);

  ConfigChoice Choice_;
  Reporter Report_;
  std::map<Text, std::optional<ConfigFile>> Files_;  // by path; nothing where no file is
  std::map<Text, SourceSettings> Folders_;           // by the folder a source stands in
};

}  // namespace quorvane

#endif  // QUORVANE_CONFIG_CONFIG_SEARCH_H_
