// Where a Hunspell dictionary is found: as the hunspell command looks, in
// the folders of DICPATH first, then in the system's dictionary folders.
// A language given with a "/" is a path to the dictionary itself.
#ifndef QUORVANE_CHECK_DICTIONARY_H_
#define QUORVANE_CHECK_DICTIONARY_H_

#include <cstdint>
#include <vector>

#include "text/text.h"

namespace quorvane {

struct DictionaryFiles {
  Text Affixes;  // LANG.aff
  Text Words;    // LANG.dic
};

// The folders to look in, given the value of DICPATH (folders separated
// by ":"; empty entries are left out).
std::vector<Text> DictionaryFolders(const Text& dicpath);

// The first folder that holds both files of lang; false when none does.
// Looked sets the folders that were looked in, for the message.
bool FindDictionary(const Text& lang, const std::vector<Text>& folders, DictionaryFiles& found,
                    std::vector<Text>& looked);

// Whether the files found can be handed to Hunspell, which reads them
// whole: both regular files of at most kLargestDictionaryFile bytes, and
// the .dic holding a word. Returns false, having reported why, when not.
bool UsableDictionary(const DictionaryFiles& files);

// Larger than the largest dictionaries there are by some times over: a
// larger file is not one, and Hunspell would take all of it into memory.
inline constexpr std::uint64_t kLargestDictionaryFile = std::uint64_t{256} << 20;

}  // namespace quorvane

#endif  // QUORVANE_CHECK_DICTIONARY_H_
