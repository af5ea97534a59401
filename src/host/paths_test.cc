#include "host/paths.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct FolderCase {
  const char* Path;
  const char* SystemFolder;
  const char* DosFolder;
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
    EXPECT_EQ(FolderOf(c.Path), c.SystemFolder) << c.Path;
    EXPECT_EQ(FolderOf(c.Path, Separators::kDos), c.DosFolder) << c.Path;
  }
}

struct DescriptorCase {
  const char* Path;
  int Descriptor;
};

TEST(DescriptorNamedBy, TheSystemsNamesOfOpenFiles) {
  const DescriptorCase cases[] = {
      {"/dev/stdout", 1},      {"/dev/stderr", 2},     {"/dev/fd/0", 0},
      {"/dev/fd/17", 17},      {"/proc/self/fd/5", 5}, {"/dev/fd/", -1},
      {"/dev/fd/3x", -1},      {"/dev/fd/-1", -1},     {"/dev/fd/99999999999", -1},
      {"/dev/stdout.SPL", -1}, {"dev/stdout", -1},     {"/proc/1/fd/3", -1},
      {"x.SPL", -1},
  };
  for (const DescriptorCase& c : cases)
    EXPECT_EQ(DescriptorNamedBy(c.Path), c.Descriptor) << c.Path;
}

}  // namespace
}  // namespace quorvane
