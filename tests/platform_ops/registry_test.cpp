/*
 * Checks platform::write_registry_value against the real registry, so the tests need the right to
 * write under HKEY_LOCAL_MACHINE. Each test passes a key path and value name joined in one string,
 * then reads the value back through the Windows calls and compares type and bytes. The fixture
 * deletes the test tree around each test, which keeps them independent of their order.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/handles.h"

namespace {

using platform::RegistryRoot;

// "淺" is 9C 5C: a split that reads bytes alone would cut the key there.
const std::string kTestKey = "SOFTWARE\\Tarvelo测试\\淺层";

// found stays false when the key or the value is missing or cannot be read.
struct StoredValue {
  DWORD type = 0;
  std::vector<std::uint8_t> data;
  bool found = false;
};

StoredValue read_value(const std::string& key_path, const std::string& name) {
  StoredValue value;
  platform::unique_hkey key;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, key.put()) !=
      ERROR_SUCCESS) {
    return value;
  }
  DWORD size = 0;
  // Asked without a buffer first, which yields only type and size; the second call needs data
  // already resized to that size.
  if (::RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return value;
  }
  value.data.resize(size);
  value.found = ::RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, value.data.data(),
                                   &size) == ERROR_SUCCESS;
  return value;
}

// The bytes a REG_SZ value should hold: its terminating zero is stored and counted too.
std::vector<std::uint8_t> text_and_nul(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

class WriteRegistryValue : public ::testing::Test {
 protected:
  // Cleared beforehand as well, so that values left by an interrupted run cannot make a test pass.
  void SetUp() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarvelo测试"); }
  void TearDown() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarvelo测试"); }
};

TEST_F(WriteRegistryValue, CreatesTheKeyWithItsParentsAndStoresATextAsRegSz) {
  EXPECT_TRUE(platform::write_registry_value(RegistryRoot::LocalMachine, kTestKey + "\\DisplayName",
                                             "Tarvelo加速器"));
  const StoredValue stored = read_value(kTestKey, "DisplayName");
  ASSERT_TRUE(stored.found);
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored.data, text_and_nul("Tarvelo加速器"));
}

// The last 5C byte of this path lies inside "淺". A cut there would leave a key ending in a lone 9C
// and a value named "名"; the right cut is one byte before the character.
TEST_F(WriteRegistryValue, SplitsAtTheLastBackslashThatIsNotATrailByte) {
  EXPECT_TRUE(
      platform::write_registry_value(RegistryRoot::LocalMachine, kTestKey + "\\淺名", "value"));
  EXPECT_TRUE(read_value(kTestKey, "淺名").found);
}

TEST_F(WriteRegistryValue, StoresAByteSetAsRegBinaryWithExactlyItsBytes) {
  // Starts with zero bytes and has a 5C inside: handled as a text, it would end before its first
  // byte.
  const std::vector<std::uint8_t> icon = {0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x5C, 0x00, 0xFF};
  EXPECT_TRUE(
      platform::write_registry_value(RegistryRoot::LocalMachine, kTestKey + "\\DisplayIcon", icon));
  const StoredValue stored = read_value(kTestKey, "DisplayIcon");
  ASSERT_TRUE(stored.found);
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(stored.data, icon);
}

TEST_F(WriteRegistryValue, AnExistingKeyKeepsItsOtherValues) {
  {
    // The block closes this key before the function under test opens it for itself.
    platform::unique_hkey key;
    ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, kTestKey.c_str(), key.put()), ERROR_SUCCESS);
    const char other[] = "stays";
    // sizeof counts the terminating zero, so 6 bytes are stored, as text_and_nul("stays") expects
    // below.
    ASSERT_EQ(::RegSetValueExA(key.get(), "Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(other),
                               sizeof(other)),
              ERROR_SUCCESS);
  }
  EXPECT_TRUE(platform::write_registry_value(RegistryRoot::LocalMachine,
                                             kTestKey + "\\DisplayVersion", "1.0.0.0"));
  EXPECT_TRUE(platform::write_registry_value(RegistryRoot::LocalMachine,
                                             kTestKey + "\\DisplayVersion", "1.0.0.1"));
  EXPECT_EQ(read_value(kTestKey, "Other").data, text_and_nul("stays"));
  EXPECT_EQ(read_value(kTestKey, "DisplayVersion").data, text_and_nul("1.0.0.1"));
}

TEST_F(WriteRegistryValue, AnUnknownRootWritesNothing) {
  EXPECT_FALSE(platform::write_registry_value(static_cast<RegistryRoot>(9),
                                              kTestKey + "\\DisplayName", "x"));
}

}  // namespace
