// Where a Hunspell dictionary is found: as the hunspell command looks, in
// the folders of DICPATH first, then in the system's dictionary folders.
// A language given with a "/" is a path to the dictionary itself.
#ifndef QUORVANE_CHECK_DICTIONARY_H_
#define QUORVANE_CHECK_DICTIONARY_H_

#include <vector>

#include "text/text.h"

namespace quorvane {

struct DictionaryFiles {
  Text affixes;  // LANG.aff
  Text words;    // LANG.dic
};

// The folders to look in, given the value of DICPATH (folders separated
// by ":"; empty entries are left out).
std::vector<Text> DictionaryFolders(const Text& dicpath);

// The first folder that holds both files of lang; false when none does.
// Looked sets the folders that were looked in, for the message.
bool FindDictionary(const Text& lang, const std::vector<Text>& folders, DictionaryFiles& found,
                    std::vector<Text>& looked);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_DICTIONARY_H_
