#include "names/name_resolution.h"

#include "host/console.h"
#include "names/dos_names.h"
#include "text/quoted_name.h"

namespace quorvane {

bool ResolveName(const Text& name, const char* what, FolderIndex& folders, Text& path,
                 Backslash backslash) {
  const DosName resolved = ResolveDosName(name, folders, backslash);
  if (!resolved.Matches.empty()) {
    ReportError(what + QuotedName(name) +
                ": several files match ignoring case: " + QuotedNames(resolved.Matches));
    return false;
  }
  path = resolved.Path;
  return true;
}

}  // namespace quorvane
