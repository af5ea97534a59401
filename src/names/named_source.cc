#include "names/named_source.h"

#include "host/console.h"
#include "names/name_resolution.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

namespace quorvane {

Text SourceNameOf(const Text& name) {
  return name == kStandardStream ? name : DeriveNames(name).Source;
}

bool OpenNamedSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source) {
  const char kCannotOpen[] = "cannot open ";
  int error = 0;
  if (name == kStandardStream) {
    path = name;
    error = UseStandardInput(source);
  } else {
    if (!ResolveName(name, kCannotOpen, folders, path)) return false;
    error = OpenSource(path, source);
  }
  if (error != 0) ReportError(kCannotOpen + QuotedName(name) + ": " + DescribeError(error));
  return error == 0;
}

bool ReadWholeSource(const Text& name, FolderIndex& folders, WholeSource& read) {
  const Text source_name = SourceNameOf(name);
  SourceFile source;
  if (!OpenNamedSource(source_name, folders, read.Path, source)) return false;
  read.Identity = source.Identity;
  const int error = ReadStampedSource(source.Handle, read.Stamp, read.Bytes);
  CloseSource(source);
  if (error != 0)
    ReportError("cannot read " + QuotedName(source_name) + ": " + DescribeError(error));
  return error == 0;
}

}  // namespace quorvane
