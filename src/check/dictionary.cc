#include "check/dictionary.h"

#include <string_view>

#include "host/console.h"
#include "host/paths.h"
#include "host/small_files.h"
#include "text/quoted_name.h"

namespace quorvane {

namespace {

// Where Debian's dictionary packages put their files.
const char* const kSystemFolders[] = {"/usr/share/hunspell", "/usr/share/myspell",
                                      "/usr/share/myspell/dicts"};

bool FindIn(const Text& base, DictionaryFiles& found) {
  DictionaryFiles files{base + ".aff", base + ".dic"};
  if (!IsReadableFile(files.Affixes) || !IsReadableFile(files.Words)) return false;
  found = files;
  return true;
}

// The bytes of the .dic looked at for a word: its first line is a count
// of its words, and the first word follows it.
constexpr std::size_t kStartOfWords = 64 * 1024;

// Whether a line after the first of start holds anything but blanks.
bool HoldsAWord(std::string_view start) {
  const std::size_t first_end = start.find('\n');
  if (first_end == start.npos) return false;
  return start.find_first_not_of(" \t\r\n", first_end) != start.npos;
}

// Whether the .dic at path holds a word; reports why not. Only a file read
// to its end is known to hold none.
bool HoldsWords(const Text& path, std::uint64_t size) {
  Text start;
  if (const int error = ReadFileStart(path, kStartOfWords, start)) {
    ReportError("cannot read " + QuotedName(path) + ": " + DescribeError(error));
    return false;
  }
  if (HoldsAWord(start) || size > start.size()) return true;
  ReportError("cannot use " + QuotedName(path) + ": it holds no words");
  return false;
}

}  // namespace

bool UsableDictionary(const DictionaryFiles& files) {
  std::uint64_t affixes_size = 0;
  std::uint64_t words_size = 0;
  return UsableFile(files.Affixes, kLargestDictionaryFile, affixes_size) &&
         UsableFile(files.Words, kLargestDictionaryFile, words_size) &&
         HoldsWords(files.Words, words_size);
}

std::vector<Text> DictionaryFolders(const Text& dicpath) {
  std::vector<Text> folders;
  std::size_t start = 0;
  while (start <= dicpath.size()) {
    std::size_t end = dicpath.find(':', start);
    if (end == Text::npos) end = dicpath.size();
    if (end > start) folders.push_back(dicpath.substr(start, end - start));
    start = end + 1;
  }
  folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
  return folders;
}

bool FindDictionary(const Text& lang, const std::vector<Text>& folders, DictionaryFiles& found,
                    std::vector<Text>& looked) {
  looked.clear();
  if (Text folder = FolderOf(lang); !folder.empty()) {
    if (folder.size() > 1) folder.pop_back();  // "/" alone stays
    looked.push_back(folder);
    return FindIn(lang, found);
  }
  for (const Text& folder : folders) {
    looked.push_back(folder);
    if (FindIn(folder + "/" + lang, found)) return true;
  }
  return false;
}

}  // namespace quorvane
