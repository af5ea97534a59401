// The sources of the translators' runs (--po, --translate), opened and read
// as the spell check opens and reads them.
#ifndef QUORVANE_PO_TEXT_SOURCES_H_
#define QUORVANE_PO_TEXT_SOURCES_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/folder_index.h"
#include "host/source_stamp.h"
#include "names/named_source.h"
#include "text/characters.h"
#include "text/charset.h"
#include "text/text.h"

namespace quorvane {

// The code pages a source's text that is not UTF-8 is read in: the one
// --encoding forces, else those the check chooses one from.
struct SourcePages {
  std::vector<CodePage> Pages;
  std::vector<Text> Names;
  LetterClass Letters;
};

// Makes the pages. Returns false, having said why, when the page asked for
// is none of one byte a character.
bool MakeSourcePages(const std::optional<Text>& encoding, SourcePages& pages);

// The index of the page of a source of bytes, chosen as the check chooses it.
std::size_t ChoosePage(const SourcePages& pages, std::string_view bytes);

// The same for the source open at handle, read by offset a chunk at a
// time rather than held. Returns 0, or the system's error code.
int ChooseFilePage(const SourcePages& pages, int handle, std::size_t& page);

// Writes bytes to the file at path as an extract is written: in place of
// an older file only once all of it is written. Returns false, having said
// why ("cannot create PATH: reason").
bool WriteNewFile(const Text& path, std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_PO_TEXT_SOURCES_H_
