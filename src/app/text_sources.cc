#include "app/text_sources.h"

#include "app/driver.h"
#include "app/name_resolution.h"
#include "host/console.h"

namespace quorvane {

bool OpenTextSource(const Text& name, FolderIndex& folders, Text& path, SourceFile& source) {
  RunState names;
  names.SourceName = name;
  DeriveNames(names);
  const char kCannotOpen[] = "cannot open ";
  if (!ResolveName(names.SourceName, kCannotOpen, folders, path)) return false;
  if (const int error = OpenSource(path, source)) {
    ReportError(kCannotOpen + names.SourceName + ": " + DescribeError(error));
    return false;
  }
  return true;
}

bool UseCodePage(const Text& encoding, CodePage& page) {
  switch (MakeCodePage(encoding, page)) {
    case CodePageError::kNone:
      return true;
    case CodePageError::kUnknown:
      ReportError("unknown encoding " + encoding);
      return false;
    case CodePageError::kNotOneByte:
      ReportError("encoding " + encoding + " is not a code page of one byte a character");
      return false;
  }
  return false;
}

}  // namespace quorvane
