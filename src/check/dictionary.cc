#include "check/dictionary.h"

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
  const std::size_t slash = lang.rfind('/');
  if (slash != Text::npos) {
    looked.push_back(slash == 0 ? Text("/") : lang.substr(0, slash));
    return FindIn(lang, found);
  }
  for (const Text& folder : folders) {
    looked.push_back(folder);
    if (FindIn(folder + "/" + lang, found)) return true;
  }
  return false;
}

}  // namespace quorvane
