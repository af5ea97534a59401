#include "app/text_sources.h"

#include "app/name_resolution.h"
#include "app/name_shape.h"
#include "host/console.h"

namespace quorvane {

bool ReadWholeSource(const Text& name, FolderIndex& folders, WholeSource& read) {
  const Text source_name = DeriveNames(name).source;
  const char kCannotOpen[] = "cannot open ";
  if (!ResolveName(source_name, kCannotOpen, folders, read.path)) return false;
  SourceFile source;
  if (const int error = OpenSource(read.path, source)) {
    ReportError(kCannotOpen + source_name + ": " + DescribeError(error));
    return false;
  }
  read.identity = source.identity;
  const int error = ReadStampedSource(source.handle, read.stamp, read.bytes);
  CloseSource(source);
  if (error != 0) ReportError("cannot read " + read.path + ": " + DescribeError(error));
  return error == 0;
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
