#include "app/text_sources.h"

#include "app/check_run.h"
#include "app/name_resolution.h"
#include "app/name_shape.h"
#include "check/code_page_choice.h"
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

bool MakeSourcePages(const std::optional<Text>& encoding, SourcePages& pages) {
  pages.names.clear();
  if (encoding) {
    pages.names.push_back(*encoding);
  } else {
    pages.names.assign(kChosenCodePages.begin(), kChosenCodePages.end());
  }
  pages.pages.resize(pages.names.size());
  for (std::size_t i = 0; i < pages.names.size(); ++i) {
    if (!MakeNamedCodePage(pages.names[i], pages.pages[i])) return false;
  }
  return true;
}

std::size_t ChoosePage(const SourcePages& pages, std::string_view bytes) {
  if (pages.pages.size() == 1) return 0;
  CodePageChoice choice(pages.pages, pages.letters);
  choice.Read(bytes);
  return choice.Best();
}

bool WriteNewFile(const Text& path, std::string_view bytes) {
  ExtractFile file;
  int error = CreateExtract(path, file);
  if (error == 0) {
    ExtractWrite(file, bytes);
    error = CloseExtract(file);
  }
  if (error != 0) ReportError("cannot create " + path + ": " + DescribeError(error));
  return error == 0;
}

}  // namespace quorvane
