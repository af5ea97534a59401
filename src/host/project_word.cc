#include "host/project_word.h"

#include <cerrno>

#include "host/console.h"
#include "host/word_file.h"

namespace quorvane {

namespace {

Text ReasonOf(int error, const char* refusal) {
  if (error == 0) return Text();
  if (refusal != nullptr) return refusal;
  if (error == EINVAL) return "it is not a regular file";
  if (error == ESTALE) return "it changed since the word was added";
  return DescribeError(error);
}

}  // namespace

int AddProjectWord(const Text& source_path, std::string_view word, Text& file, Text& reason) {
  AddedLine added;
  return AddProjectWord(source_path, word, file, reason, added);
}

int AddProjectWord(const Text& source_path, std::string_view word, Text& file, Text& reason,
                   AddedLine& added) {
  file = ProjectWordFileOf(source_path);
  const char* refusal = nullptr;
  const int error = AddWordLine(file, word, refusal, added);
  reason = ReasonOf(error, refusal);
  return error;
}

int TakeBackProjectWord(const AddedLine& added, Text& reason) {
  const char* refusal = nullptr;
  const int error = TakeBackWordLine(added, refusal);
  reason = ReasonOf(error, refusal);
  return error;
}

}  // namespace quorvane
