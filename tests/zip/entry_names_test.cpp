// The name check on its own: which entry names become a place below the target folder.
#include "platform/zip/entry_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::zip::entry_place;

TEST(EntryPlace, DeviceNamesAreRefusedInEverySegmentWithAnyExtension) {
  const char* const devices[] = {
      "NUL",       "nul",           "NUL.txt",    "nul .dat",     "Nul.",
      "CON",       "con.ini",       "AUX",        "aux.exe",      "PRN",
      "prn.log.1", "COM1",          "com9.txt",   "COM5 .x",      "LPT1",
      "lpt9.dll",  "inner/NUL.txt", "inner\\aux", "NUL/file.txt", "deep/COM3.tar.gz/a.txt",
      "LPT2/",
  };
  for (const char* name : devices) EXPECT_FALSE(entry_place(name)) << name;
}

// Refused by the name alone, whatever the file system would make of it: Windows trims the
// blanks and dots that end a segment, so ".. " is ".." there.
TEST(EntryPlace, NamesThatLeaveTheFolderOrNameNoPlaceInItAreRefused) {
  const char* const refused[] = {
      "",
      "/",
      "\\",
      "/a.txt",
      "\\a.txt",
      "//server/share/a.txt",
      "\\\\server\\share\\a.txt",
      "C:a.txt",
      "C:\\a.txt",
      "a.txt:stream",
      "inner/b:c",
      ".",
      "./",
      "..",
      "../a.txt",
      "..\\a.txt",
      "a/../../b.txt",
      "...",
      ".. ",
      " ..",
      ". .",
      " ",
      "inner/.. /a.txt",
      "inner/ ../a.txt",
      "inner\\. .\\a.txt",
      "inner/.../a.txt",
  };
  for (const char* name : refused) EXPECT_FALSE(entry_place(name)) << "\"" << name << "\"";
}

TEST(EntryPlace, SegmentsWithDotsOrBlanksBesideOtherCharactersAreKept) {
  struct Case {
    const char* name;
    const char* place;
  };
  const Case cases[] = {
      {".hidden", ".hidden"},         {"a..b.txt", "a..b.txt"},         {"..a", "..a"},
      {"docs/. a/b", "docs\\. a\\b"}, {"inner//a.txt", "inner\\a.txt"}, {"docs/", "docs"},
  };
  for (const Case& c : cases) {
    const auto place = entry_place(c.name);
    ASSERT_TRUE(place) << c.name;
    EXPECT_EQ(place->relative_path, c.place) << c.name;
  }
}

TEST(EntryPlace, NamesThatOnlyBeginLikeADeviceAreKept) {
  struct Case {
    const char* name;
    const char* place;
  };
  const Case cases[] = {
      {"NULL.txt", "NULL.txt"},   {"CONSOLE.ini", "CONSOLE.ini"},   {"COM10.txt", "COM10.txt"},
      {"COM0.txt", "COM0.txt"},   {"LPT.txt", "LPT.txt"},           {"xNUL.txt", "xNUL.txt"},
      {"AUX_notes", "AUX_notes"}, {"docs/CONx/a", "docs\\CONx\\a"},
  };
  for (const Case& c : cases) {
    const auto place = entry_place(c.name);
    ASSERT_TRUE(place) << c.name;
    EXPECT_EQ(place->relative_path, c.place) << c.name;
  }
}

}  // namespace
