// The clean-up list, which becomes the uninstaller's data file Nallexqd.dat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/payload/payload.h"

namespace {

const std::vector<std::string> kNames = {
    "Pellico",     "Drusset",     "Harvent",      "Quentar.exe",   "Quentar.exetmp", "Brevik.dll",
    "Mivell.dat",  "Zandor.ini",  "Vantrel.dll",  "Sorvik.exe",    "Quillet.dll",    "Ferrow.dll",
    "Pendrik.exe", "Tarvelo.exe", "Nallexqd.dat", "Wexlor000.dat", "Wexlor000.exe"};

std::string list_text() {
  const platform::ByteView list = installer::cleanup_list();
  return std::string(list.begin(), list.end());
}

TEST(CleanupList, HoldsTheSeventeenNamesWithCrLfBetween) {
  const std::string text = list_text();
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    names.push_back(text.substr(start, at - start));
  names.push_back(text.substr(start));
  EXPECT_EQ(names, kNames);
}

TEST(CleanupList, HasNoSeparatorAfterTheLastNameNoZeroNoBom) {
  const std::string text = list_text();
  std::size_t length = 32;
  for (const std::string& name : kNames) length += name.size();
  EXPECT_EQ(text.size(), length);
  ASSERT_GE(text.size(), 13u);
  EXPECT_EQ(text.substr(text.size() - 13), "Wexlor000.exe");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  // Only CR LF pairs: no lone CR or LF, and exactly 16 of them.
  int pairs = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ASSERT_LT(i + 1, text.size());
      EXPECT_EQ(text[i + 1], '\n') << "at " << i;
      ++pairs;
    } else if (text[i] == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
    }
  }
  EXPECT_EQ(pairs, 16);
}

}  // namespace
