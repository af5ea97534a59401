#include "suggest/sound_key.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(SoundKey, WordsThatSoundAlikeShareIt) {
  const char* const alike[][2] = {
      {"fone", "phone"},    {"nite", "night"}, {"kat", "cat"},        {"fysics", "physics"},
      {"nolij", "knowlij"}, {"rite", "write"}, {"sity", "city"},      {"kwik", "quik"},
      {"lam", "lamb"},      {"shure", "shur"}, {"bigest", "biggest"},
  };
  for (const auto& pair : alike)
    EXPECT_EQ(SoundKey(pair[0]), SoundKey(pair[1])) << pair[0] << " " << pair[1];
  const char* const unlike[][2] = {
      {"cat", "bat"}, {"night", "nine"}, {"sure", "shore"}, {"cent", "kent"}};
  for (const auto& pair : unlike)
    EXPECT_NE(SoundKey(pair[0]), SoundKey(pair[1])) << pair[0] << " " << pair[1];
  EXPECT_EQ(SoundKey("don't"), SoundKey("dont"));
  EXPECT_EQ(SoundKey(""), "");
}

}  // namespace
}  // namespace quorvane
