#include "walk/git_library.h"

#include <dlfcn.h>

namespace quorvane {

namespace {

// The address of the function name in the library at handle, as the type
// of pointer it is kept in; false when the library lacks it.
template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

GitLibrary::GitLibrary() {
  // QUORVANE_LIBGIT2 is the library's own file name (its soname), the one
  // the build was made against, so that no other version is taken.
  Handle_ = dlopen(QUORVANE_LIBGIT2, RTLD_NOW | RTLD_LOCAL);
  if (Handle_ == nullptr) {
    Failure_ = Text(QUORVANE_LIBGIT2) + ": " + dlerror();
    return;
  }
  if (Find(Handle_, "git_libgit2_init", Init) && Find(Handle_, "git_libgit2_shutdown", Shutdown) &&
      Find(Handle_, "git_libgit2_opts", Opts) &&
      Find(Handle_, "git_repository_open_ext", OpenExt) &&
      Find(Handle_, "git_repository_workdir", Workdir) &&
      Find(Handle_, "git_repository_free", Free) &&
      Find(Handle_, "git_ignore_path_is_ignored", PathIsIgnored)) {
    return;
  }
  Failure_ = Text(QUORVANE_LIBGIT2) + ": " + dlerror();
  dlclose(Handle_);
  Handle_ = nullptr;
}

GitLibrary::~GitLibrary() {
  if (Handle_ != nullptr) dlclose(Handle_);
}

}  // namespace quorvane
