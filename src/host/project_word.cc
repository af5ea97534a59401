#include "host/project_word.h"

#include <cerrno>

#include "host/console.h"
#include "host/word_file.h"

namespace quorvane {

int AddProjectWord(const Text& source_path, std::string_view word, Text& file, Text& reason) {
  file = ProjectWordFileOf(source_path);
  const char* refusal = nullptr;
  const int error = AddWordLine(file, word, refusal);
  if (error == 0) {
    reason.clear();
  } else if (refusal != nullptr) {
    reason = refusal;
  } else {
    reason = error == EINVAL ? Text("it is not a regular file") : DescribeError(error);
  }
  return error;
}

}  // namespace quorvane
