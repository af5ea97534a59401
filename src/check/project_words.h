// The project word files: every file .quorvane-words in a source's folder
// and in the folders above it, up to the top of its repository (the folder
// holding .git) or the root, adds its words for that source, as --words
// does. Each folder's file is read once a run.
#ifndef QUORVANE_CHECK_PROJECT_WORDS_H_
#define QUORVANE_CHECK_PROJECT_WORDS_H_

#include <memory>
#include <unordered_map>
#include <vector>

#include "check/accepted_words.h"
#include "text/charset.h"
#include "text/text.h"
#include "text/text_hash.h"

namespace quorvane {

class ProjectWords {
 public:
  // Sets words to the word sets that hold for the source at path, the
  // nearest folder's first; folders without a file add none. Returns
  // false, having said why, when a file there cannot be read or used.
  bool ForSource(const Text& path, const LetterClass& letters,
                 std::vector<const AcceptedWords*>& words);

 private:
  // The words of folder's file, read when first asked for; null when the
  // file cannot be used.
  const AcceptedWords* InFolder(const Text& folder, const LetterClass& letters);

  std::unordered_map<Text, std::unique_ptr<AcceptedWords>, TextHash, std::equal_to<>> Folders_;
  // The answer of ForSource for each folder a source stood in.
  std::unordered_map<Text, std::vector<const AcceptedWords*>, TextHash, std::equal_to<>> Sources_;
};

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PROJECT_WORDS_H_
