#include "walk/source_walk.h"

#include <dirent.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "host/console.h"
#include "host/paths.h"
#include "text/quoted_name.h"
#include "walk/git_library.h"

namespace quorvane {

namespace {

Text RealPath(const Text& path) {
  const std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  return real ? Text(real.get()) : Text();
}

Text Joined(const Text& folder, const Text& name) {
  return folder + (folder.empty() || folder.ends_with('/') ? "" : "/") + name;
}

// The ignore rules of the repository a folder is in, as git reads them:
// every .gitignore on the way, .git/info/exclude and core.excludesFile.
// libgit2 is loaded only for a walk that reads them.
class GitIgnore {
 public:
  // git is null when no ignore rule is read: nothing is then ignored.
  GitIgnore(const GitLibrary* git, const Text& real_folder) : Git_(git) {
    if (Git_ == nullptr) return;
    Git_->Init();
    // Only ignore files are read, and nothing a repository's settings name
    // is run: a repository of another user (a run as root over a user's
    // checkout) is read as git would read its own.
    Git_->Opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
    if (Git_->OpenExt(&Repository_, real_folder.c_str(), 0, nullptr) != 0) {
      // A personal git configuration that cannot be read (HOME kept by a
      // run as another user) fails the open: the repository's own rules
      // still hold without it.
      Repository_ = nullptr;
      for (const auto level : {GIT_CONFIG_LEVEL_GLOBAL, GIT_CONFIG_LEVEL_XDG}) {
        Git_->Opts(GIT_OPT_SET_SEARCH_PATH, level, "");
      }
      if (Git_->OpenExt(&Repository_, real_folder.c_str(), 0, nullptr) != 0) {
        Repository_ = nullptr;
        return;
      }
    }
    if (const char* workdir = Git_->Workdir(Repository_)) Workdir_ = RealPath(workdir);
  }
  ~GitIgnore() {
    if (Git_ == nullptr) return;
    if (Repository_ != nullptr) Git_->Free(Repository_);
    Git_->Shutdown();
  }
  GitIgnore(const GitIgnore&) = delete;
  GitIgnore& operator=(const GitIgnore&) = delete;

  bool Ignores(const Text& real_path, bool folder) const {
    if (Repository_ == nullptr || Workdir_.empty()) return false;
    const Text top = Workdir_ == "/" ? Workdir_ : Workdir_ + "/";
    if (!real_path.starts_with(top)) return false;
    const Text relative = real_path.substr(top.size()) + (folder ? "/" : "");
    int ignored = 0;
    return Git_->PathIsIgnored(&ignored, Repository_, relative.c_str()) == 0 && ignored == 1;
  }

 private:
  const GitLibrary* Git_;
  git_repository* Repository_ = nullptr;
  Text Workdir_;  // the repository's top folder, links resolved, without a last "/"
};

bool GlobMatches(const ExcludeGlob& glob, const Text& absolute) {
  const Text base = glob.Base.ends_with('/') ? glob.Base : glob.Base + "/";
  if (!absolute.starts_with(base)) return false;
  const Text relative = absolute.substr(base.size());
  const bool anchored = glob.Glob.find('/') != Text::npos;
  const Text pattern = glob.Glob.starts_with('/') ? glob.Glob.substr(1) : glob.Glob;
  // A folder that matches holds what is below it: each leading part of the
  // path is tried, or each of its names for a glob without "/".
  for (std::size_t start = 0;;) {
    const std::size_t slash = relative.find('/', start);
    const Text part = anchored ? relative.substr(0, slash) : relative.substr(start, slash - start);
    if (fnmatch(pattern.c_str(), part.c_str(), anchored ? FNM_PATHNAME : 0) == 0) return true;
    if (slash == Text::npos) return false;
    start = slash + 1;
  }
}

bool ExcludedAbsolute(const Text& absolute, const std::vector<ExcludeGlob>& globs) {
  return std::any_of(globs.begin(), globs.end(),
                     [&absolute](const ExcludeGlob& glob) { return GlobMatches(glob, absolute); });
}

bool HasExtension(const Text& name, const std::vector<Text>& extensions) {
  const std::size_t dot = name.rfind('.');
  if (dot == Text::npos || dot == 0) return false;
  Text extension = name.substr(dot + 1);
  for (char& byte : extension) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return std::any_of(extensions.begin(), extensions.end(), [&extension](const Text& wanted) {
    if (wanted.size() != extension.size()) return false;
    return std::equal(wanted.begin(), wanted.end(), extension.begin(), [](char a, char b) {
      return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
  });
}

struct Walk {
  const WalkRules& Rules;
  std::vector<Text> Extensions;
  const GitIgnore& Ignore;
  std::vector<Text>& Sources;
  bool Read = true;  // every folder could be read
};

// The names in the folder at path, in byte order; false when it cannot be
// listed.
bool ListFolder(const Text& path, std::vector<Text>& names, int& error) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) {
    error = errno;
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    const Text name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  error = errno;
  closedir(folder);
  std::sort(names.begin(), names.end());
  return error == 0;
}

void WalkFolder(const Text& shown, const Text& real, Walk& walk) {
  std::vector<Text> names;
  int error = 0;
  if (!ListFolder(real, names, error)) {
    ReportError("cannot read the folder " + QuotedName(shown) + ": " + DescribeError(error));
    walk.Read = false;
    return;
  }
  const std::vector<ExcludeGlob> globs =
      walk.Rules.ExcludeIn ? walk.Rules.ExcludeIn(real) : std::vector<ExcludeGlob>();
  for (const Text& name : names) {
    if (name.starts_with('.') && (!walk.Rules.Hidden || name == ".git")) continue;
    const Text path = Joined(real, name);
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) continue;  // gone since the listing
    const bool link = S_ISLNK(status.st_mode);
    if (link && stat(path.c_str(), &status) != 0) continue;  // a dangling link
    const bool folder = S_ISDIR(status.st_mode);
    if (folder && link) continue;  // a link to a folder is not followed
    if (!folder && !(S_ISREG(status.st_mode) && HasExtension(name, walk.Extensions))) continue;
    if (ExcludedAbsolute(path, globs)) continue;
    if (!walk.Rules.NoIgnore && walk.Ignore.Ignores(path, folder)) continue;
    if (folder) {
      WalkFolder(Joined(shown, name), path, walk);
    } else {
      walk.Sources.push_back(Joined(shown, name));
    }
  }
}

}  // namespace

bool IsExcluded(const Text& path, const std::vector<ExcludeGlob>& globs) {
  if (globs.empty()) return false;
  Text folder = FolderOf(path);
  const Text name = path.substr(folder.size());
  if (name.empty()) return false;
  const Text real = RealPath(folder.empty() ? Text(".") : folder);
  if (real.empty()) return false;
  return ExcludedAbsolute(Joined(real, name), globs);
}

bool WalkSources(const Text& folder, const WalkRules& rules, std::vector<Text>& sources) {
  const Text real = RealPath(folder);
  if (real.empty()) {
    ReportError("cannot read the folder " + QuotedName(folder) + ": " + DescribeError(errno));
    return false;
  }
  // Without libgit2 the walk would take what the repository ignores: it
  // stops, said why, rather than give other sources than git would.
  std::optional<GitLibrary> git;
  if (!rules.NoIgnore) {
    git.emplace();
    if (!git->Loaded()) {
      ReportError("cannot load libgit2, which reads the ignore rules of the folder " +
                  QuotedName(folder) + ": " + git->Failure());
      return false;
    }
  }
  const GitIgnore ignore(git ? &*git : nullptr, real);
  Walk walk{rules, rules.Extensions, ignore, sources};
  if (walk.Extensions.empty())
    walk.Extensions.assign(std::begin(kSourceExtensions), std::end(kSourceExtensions));
  Text shown = folder;
  while (shown.size() > 1 && shown.ends_with('/')) shown.pop_back();
  WalkFolder(shown, real, walk);
  return walk.Read;
}

}  // namespace quorvane
