// libgit2, loaded when a walk first asks for a repository's ignore rules
// rather than at the start of every run: the library and the fifteen it
// needs (TLS, Kerberos, SSH, HTTP) take a few milliseconds to load and
// relocate, which an extraction or a check of named files would pay for
// nothing. A GitLibrary is the loaded library and the few functions the
// walk calls; it is unloaded when it goes.
#ifndef QUORVANE_WALK_GIT_LIBRARY_H_
#define QUORVANE_WALK_GIT_LIBRARY_H_

#include <git2.h>

#include "text/text.h"

namespace quorvane {

class GitLibrary {
 public:
  // Loads the library; Loaded() says whether it was, Failure() why not.
  GitLibrary();
  ~GitLibrary();
  GitLibrary(const GitLibrary&) = delete;
  GitLibrary& operator=(const GitLibrary&) = delete;

  bool Loaded() const { return Handle_ != nullptr; }
  // The library's file name and the loader's reason, for a message.
  const Text& Failure() const { return Failure_; }

  // libgit2's own functions, named as it names them (set only when loaded).
  decltype(&git_libgit2_init) Init = nullptr;
  decltype(&git_libgit2_shutdown) Shutdown = nullptr;
  decltype(&git_libgit2_opts) Opts = nullptr;
  decltype(&git_repository_open_ext) OpenExt = nullptr;
  decltype(&git_repository_workdir) Workdir = nullptr;
  decltype(&git_repository_free) Free = nullptr;
  decltype(&git_ignore_path_is_ignored) PathIsIgnored = nullptr;

 private:
  void* Handle_ = nullptr;
  Text Failure_;
};

}  // namespace quorvane

#endif  // QUORVANE_WALK_GIT_LIBRARY_H_
