// The product icon: the .ico file the uninstall entry shows, and the setup program's own
// icon resource, which must hold the same seven images.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "installer/payload/payload.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSizes[] = {256, 128, 96, 64, 48, 32, 16};
constexpr wchar_t kSetupProgram[] = L"C:\\test-programs\\payload\\TarveloSetup.exe";

std::uint32_t u16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | u16(p + 2) << 16; }
std::uint32_t be32(const std::uint8_t* p) { return p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The seven images of the .ico, in directory order.
std::vector<Bytes> ico_images() {
  const platform::ByteView ico = installer::product_icon_ico();
  std::vector<Bytes> images;
  if (ico.size() < 6 + 16 * 7) return images;
  for (int i = 0; i < 7; ++i) {
    const std::uint8_t* entry = ico.data() + 6 + 16 * i;
    const std::uint32_t size = u32(entry + 8), offset = u32(entry + 12);
    if (offset > ico.size() || ico.size() - offset < size) return {};
    images.emplace_back(ico.begin() + offset, ico.begin() + offset + size);
  }
  return images;
}

TEST(ProductIcon, DirectoryListsSevenImagesBackToBackFrom118) {
  const platform::ByteView ico = installer::product_icon_ico();
  ASSERT_GE(ico.size(), 118u);
  const std::uint8_t header[] = {0, 0, 1, 0, 7, 0};
  EXPECT_EQ(std::memcmp(ico.data(), header, 6), 0);
  std::uint32_t expected_offset = 118;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kSizes[i]);
    const std::uint8_t* entry = ico.data() + 6 + 16 * i;
    const int edge = kSizes[i] == 256 ? 0 : kSizes[i];
    EXPECT_EQ(entry[0], edge);
    EXPECT_EQ(entry[1], edge);
    EXPECT_EQ(entry[2], 0) << "colour count";
    EXPECT_EQ(entry[3], 0) << "reserved";
    EXPECT_EQ(u16(entry + 4), 1u) << "planes";
    EXPECT_EQ(u16(entry + 6), 32u) << "bits per pixel";
    EXPECT_EQ(u32(entry + 12), expected_offset);
    expected_offset += u32(entry + 8);
  }
  EXPECT_EQ(expected_offset, ico.size()) << "the last image ends the file";
}

TEST(ProductIcon, LargestImageIsRgbaPngOf256) {
  const std::vector<Bytes> images = ico_images();
  ASSERT_EQ(images.size(), 7u);
  const Bytes& png = images[0];
  ASSERT_GE(png.size(), 33u);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
  EXPECT_EQ(be32(png.data() + 16), 256u);
  EXPECT_EQ(be32(png.data() + 20), 256u);
  EXPECT_EQ(png[24], 8) << "bits per channel";
  EXPECT_EQ(png[25], 6) << "RGBA";
}

TEST(ProductIcon, SmallerImagesAre32BitDibsWithAndMask) {
  const std::vector<Bytes> images = ico_images();
  ASSERT_EQ(images.size(), 7u);
  for (int i = 1; i < 7; ++i) {
    const int n = kSizes[i];
    SCOPED_TRACE(n);
    const Bytes& dib = images[i];
    ASSERT_GE(dib.size(), 40u);
    EXPECT_EQ(u32(&dib[0]), 40u);
    EXPECT_EQ(u32(&dib[4]), static_cast<std::uint32_t>(n));
    EXPECT_EQ(u32(&dib[8]), static_cast<std::uint32_t>(2 * n)) << "height counts both masks";
    EXPECT_EQ(u16(&dib[12]), 1u);
    EXPECT_EQ(u16(&dib[14]), 32u);
    EXPECT_EQ(u32(&dib[16]), 0u) << "BI_RGB";
    const std::size_t mask_row = ((n + 31) / 32) * 4;
    EXPECT_EQ(dib.size(), 40 + std::size_t(n) * n * 4 + mask_row * n);
  }
}

// Under Wine a program's own module path is useless, so the test reads the setup program
// from the copy the build puts into the sandbox.
TEST(ProductIcon, SetupProgramsOwnIconHoldsTheSameImages) {
  const std::vector<Bytes> images = ico_images();
  ASSERT_EQ(images.size(), 7u);
  HMODULE setup = LoadLibraryExW(kSetupProgram, nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(setup, nullptr) << "error " << GetLastError();
  const auto resource = [&](LPCWSTR name, LPCWSTR type) {
    Bytes bytes;
    if (HRSRC found = FindResourceW(setup, name, type)) {
      const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(setup, found)));
      if (data) bytes.assign(data, data + SizeofResource(setup, found));
    }
    return bytes;
  };
  const Bytes group = resource(L"DEFAULT_ICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_EQ(group.size(), 6u + 14 * 7) << "DEFAULT_ICON with seven images";
  EXPECT_EQ(u16(&group[4]), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kSizes[i]);
    const std::uint8_t* entry = &group[6 + 14 * i];
    EXPECT_EQ(entry[0], kSizes[i] == 256 ? 0 : kSizes[i]);
    EXPECT_EQ(u32(entry + 8), images[i].size());
    const Bytes image =
        resource(MAKEINTRESOURCEW(u16(entry + 12)), MAKEINTRESOURCEW(3));  // RT_ICON
    EXPECT_TRUE(image == images[i]) << "image " << i << " differs from the .ico's";
  }
  FreeLibrary(setup);
}

}  // namespace
