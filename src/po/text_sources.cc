#include "po/text_sources.h"

#include "check/check_run.h"
#include "check/code_page_choice.h"
#include "host/console.h"
#include "host/file_window.h"
#include "names/name_resolution.h"
#include "names/name_shape.h"
#include "text/quoted_name.h"

namespace quorvane {

bool MakeSourcePages(const std::optional<Text>& encoding, SourcePages& pages) {
  pages.Names.clear();
  if (encoding) {
    pages.Names.push_back(*encoding);
  } else {
    pages.Names.assign(kChosenCodePages.begin(), kChosenCodePages.end());
  }
  pages.Pages.resize(pages.Names.size());
  for (std::size_t i = 0; i < pages.Names.size(); ++i) {
    if (!MakeNamedCodePage(pages.Names[i], pages.Pages[i])) return false;
  }
  return true;
}

std::size_t ChoosePage(const SourcePages& pages, std::string_view bytes) {
  if (pages.Pages.size() == 1) return 0;
  CodePageChoice choice(pages.Pages, pages.Letters);
  choice.Read(bytes);
  return choice.Best();
}

int ChooseFilePage(const SourcePages& pages, int handle, std::size_t& page) {
  page = 0;
  if (pages.Pages.size() == 1) return 0;
  CodePageChoice choice(pages.Pages, pages.Letters);
  FileWindow window(handle);
  for (std::size_t at = 0;;) {
    const std::string_view piece = window.At(at);
    if (piece.empty()) break;
    choice.Read(piece);
    at += piece.size();
  }
  page = choice.Best();
  return window.Error();
}

bool WriteNewFile(const Text& path, std::string_view bytes) {
  ExtractFile file;
  int error = CreateExtract(path, file);
  if (error == 0) {
    ExtractWrite(file, bytes);
    error = CloseExtract(file);
  }
  if (error != 0) ReportError("cannot create " + QuotedName(path) + ": " + DescribeError(error));
  return error == 0;
}

}  // namespace quorvane
