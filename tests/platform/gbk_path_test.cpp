// Paths read as GBK texts: a trail byte of 0x5C is part of its character, never a "\".
#include "platform/gbk_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TrimCase {
  const char* name;
  std::string path;
  std::size_t keep;
  std::string expected;
};

// The last byte alone cannot decide: 5C behind the lead byte 9C is half of a character and stays,
// while a further 5C behind that pair is a separator and goes.
TEST(WithoutTrailingSeparators, DropsSeparatorsAtTheEndButKeepsTheRoot) {
  const TrimCase cases[] = {
      {"nothing to drop", "D:\\Tarvelo", 3, "D:\\Tarvelo"},
      {"one backslash", "D:\\Tarvelo\\", 3, "D:\\Tarvelo"},
      {"several, slashes too", "D:\\Tarvelo\\/\\", 3, "D:\\Tarvelo"},
      {"the root keeps its separator", "D:\\\\\\", 3, "D:\\"},
      {"a lone separator stays with keep 1", "\\\\", 1, "\\"},
      {"all of them go with keep 0", "\\\\", 0, ""},
      {"a trail byte of 0x5C is no separator", "D:\\\x9C\x5C", 3, "D:\\\x9C\x5C"},
      {"a separator behind such a character goes", "D:\\\x9C\x5C\\", 3, "D:\\\x9C\x5C"},
      {"separators inside stay", "D:\\a\\b", 0, "D:\\a\\b"},
      {"an empty path", "", 0, ""},
  };
  for (const TrimCase& c : cases) {
    EXPECT_EQ(std::string(platform::gbk::without_trailing_separators(c.path, c.keep)), c.expected)
        << c.name;
  }
}

}  // namespace
