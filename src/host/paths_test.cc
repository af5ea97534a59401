#include "host/paths.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct FolderCase {
  const char* path;
  const char* system_folder;
  const char* dos_folder;
};

TEST(FolderOf, KeepsTheLastSeparator) {
  const FolderCase cases[] = {
      {"x.bas", "", ""},
      {"/x.bas", "/", "/"},
      {"a/b/x.bas", "a/b/", "a/b/"},
      {"a/", "a/", "a/"},
      {"..\\SRC\\X.BAS", "", "..\\SRC\\"},
      {"a\\b/c\\x.bas", "a\\b/", "a\\b/c\\"},
  };
  for (const FolderCase& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.system_folder) << c.path;
    EXPECT_EQ(FolderOf(c.path, Separators::kDos), c.dos_folder) << c.path;
  }
}

}  // namespace
}  // namespace quorvane
