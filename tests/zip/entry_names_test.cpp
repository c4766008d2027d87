// The name check on its own: which entry names become a place below the target folder.
#include "platform/zip/entry_names.h"

#include <gtest/gtest.h>

#include <string>

#include "entry_name_cases.h"

namespace {

using platform::zip::entry_place;

TEST(EntryPlace, DeviceNamesAreRefusedInEverySegmentWithAnyExtension) {
  for (const char* name : entry_name_cases::kDeviceNames) EXPECT_FALSE(entry_place(name)) << name;
}

// Refused by the name alone, whatever the file system would make of it.
TEST(EntryPlace, NamesThatLeaveTheFolderOrNameNoPlaceInItAreRefused) {
  for (const char* name : entry_name_cases::kOutsideNames)
    EXPECT_FALSE(entry_place(name)) << "\"" << name << "\"";
}

void expect_kept(const entry_name_cases::Kept& c) {
  const auto place = entry_place(c.name);
  ASSERT_TRUE(place) << c.name;
  EXPECT_EQ(place->relative_path, c.place) << c.name;
}

TEST(EntryPlace, SegmentsWithDotsOrBlanksBesideOtherCharactersAreKept) {
  for (const entry_name_cases::Kept& c : entry_name_cases::kDottedNames) expect_kept(c);
}

TEST(EntryPlace, NamesThatOnlyBeginLikeADeviceAreKept) {
  for (const entry_name_cases::Kept& c : entry_name_cases::kDeviceLikeNames) expect_kept(c);
}

}  // namespace
