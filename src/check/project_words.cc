#include "check/project_words.h"

#include <cerrno>
#include <cstdint>

#include "check/word_list.h"
#include "host/console.h"
#include "host/paths.h"
#include "host/project_folders.h"
#include "host/small_files.h"
#include "host/word_file.h"

namespace quorvane {

namespace {

// The words of the file at path, which need not exist. Returns false,
// having said why, when it is there and cannot be read or used.
bool ReadWordFile(const Text& path, std::vector<Text>& words) {
  bool regular = false;
  std::uint64_t size = 0;
  if (ExamineFile(path, regular, size) == ENOENT) return true;
  Text bytes;
  if (!ReadListFile(path, Dash::kFileName, bytes)) return false;
  if (!ParseWordList(bytes, words)) {
    ReportError("cannot use " + path + ": it is not UTF-8 text");
    return false;
  }
  return true;
}

}  // namespace

const AcceptedWords* ProjectWords::InFolder(const Text& folder, const LetterClass& letters) {
  auto known = Folders_.find(folder);
  if (known == Folders_.end()) {
    std::vector<Text> words;
    std::unique_ptr<AcceptedWords> accepted;
    if (ReadWordFile(folder + (folder == "/" ? "" : "/") + Text(kProjectWordFile), words)) {
      accepted = std::make_unique<AcceptedWords>();
      for (const Text& word : words) accepted->Add(word, letters);
    }
    known = Folders_.emplace(folder, std::move(accepted)).first;
  }
  return known->second.get();
}

bool ProjectWords::ForSource(const Text& path, const LetterClass& letters,
                             std::vector<const AcceptedWords*>& words) {
  const Text folder = FolderOf(path);
  if (const auto known = Sources_.find(folder); known != Sources_.end()) {
    words = known->second;
    return true;
  }
  words.clear();
  for (const Text& above : FoldersUpToRepository(path)) {
    const AcceptedWords* found = InFolder(above, letters);
    if (found == nullptr) return false;
    if (!found->empty()) words.push_back(found);
  }
  Sources_.emplace(folder, words);
  return true;
}

}  // namespace quorvane
