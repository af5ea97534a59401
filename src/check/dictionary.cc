#include "check/dictionary.h"

#include "host/paths.h"
#include "host/small_files.h"

namespace quorvane {

namespace {

// Where Debian's dictionary packages put their files.
const char* const kSystemFolders[] = {"/usr/share/hunspell", "/usr/share/myspell",
                                      "/usr/share/myspell/dicts"};

bool FindIn(const Text& base, DictionaryFiles& found) {
  DictionaryFiles files{base + ".aff", base + ".dic"};
  if (!IsReadableFile(files.affixes) || !IsReadableFile(files.words)) return false;
  found = files;
  return true;
}

}  // namespace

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
