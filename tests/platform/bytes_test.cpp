/*
 * Holds the byte-set helpers to literal inputs and results: splitting at a separator, reading a
 * text up to its first zero byte, comparing texts with or without letter case. The tests share no
 * state.
 */
#include "platform/bytes.h"

#include <gtest/gtest.h>

namespace {

using platform::ByteSet;

TEST(SplitByteset, OnePiecePerSeparatedRunAndNoEmptyLastPiece) {
  const ByteSet drives = {'C', ':', '\\', 0, 'D', ':', '\\', 0};
  const ByteSet zero = {0};
  auto pieces = platform::split_byteset(drives, zero);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(platform::to_text(pieces[0]), "C:\\");
  EXPECT_EQ(platform::to_text(pieces[1]), "D:\\");

  // Only an empty piece at the end is dropped: a, 0, 0, b gives "a", "" and "b".
  const ByteSet adjacent = {'a', 0, 0, 'b'};
  auto with_empty = platform::split_byteset(adjacent, zero);
  ASSERT_EQ(with_empty.size(), 3u);
  EXPECT_TRUE(with_empty[1].empty());
}

TEST(ReadValue, StopsAtTheFirstZeroByteOrTheEnd) {
  EXPECT_EQ(platform::byteset_read_value(ByteSet{'A', 0, 'B'}), "A");
  EXPECT_EQ(platform::byteset_read_value(ByteSet{'A', 'B'}), "AB");
  EXPECT_EQ(platform::byteset_read_value(ByteSet{}), "");
}

TEST(CompareTexts, IgnoresLetterCaseOnlyWhenAsked) {
  EXPECT_EQ(platform::compare_texts("Tarvelo.exe", "TARVELO.EXE", false), 0);
  EXPECT_NE(platform::compare_texts("Tarvelo.exe", "TARVELO.EXE", true), 0);
  EXPECT_NE(platform::compare_texts("Tarvelo.exe", "Tarvelo", false), 0);
}

}  // namespace
