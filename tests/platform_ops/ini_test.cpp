/*
 * Checks writing and removing single INI values on files in a fresh folder per test. Results are
 * mostly read back through Windows' own profile function, so that the writer is not judged by its
 * own reading; one test looks at the raw bytes instead.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ops_paths.h"

namespace {

std::string read_ini(const std::string& file, const char* key) {
  char value[256] = {};
  ::GetPrivateProfileStringA("info", key, "<none>", value, sizeof(value), file.c_str());
  return value;
}

TEST(IniValues, WrittenKeysAreSetAndOthersStay) {
  const std::string file = ops_test::fresh_test_folder() + "\\MorvaniZandor.ini";
  ops_test::write_file(file, "[info]\r\nzmmulu=C:\\left\\over\\\r\n");
  EXPECT_TRUE(platform::write_ini_value(file, "info", "mainname", "Tarvelo加速器"));
  EXPECT_TRUE(platform::write_ini_value(file, "info", "azdmulu", "D:\\Tarvelo\\"));
  // The second write to mainname must replace the first, while zmmulu, there from the start, keeps
  // its value with the backslash at its end.
  EXPECT_TRUE(platform::write_ini_value(file, "info", "mainname", "Tarvelo"));
  EXPECT_EQ(read_ini(file, "mainname"), "Tarvelo");
  EXPECT_EQ(read_ini(file, "azdmulu"), "D:\\Tarvelo\\");
  EXPECT_EQ(read_ini(file, "zmmulu"), "C:\\left\\over\\");
}

TEST(IniValues, ACreatedFileHoldsTheGbkBytes) {
  const std::string file = ops_test::fresh_test_folder() + "\\new.ini";
  EXPECT_TRUE(platform::write_ini_value(file, "info", "mainname", "Tarvelo加速器"));
  EXPECT_NE(ops_test::read_file(file).find("mainname=Tarvelo加速器"), std::string::npos);
}

TEST(IniValues, RemovingAKeyLeavesTheOthersAndAMissingKeyIsNoError) {
  const std::string file = ops_test::fresh_test_folder() + "\\MorvaniZandor.ini";
  ASSERT_TRUE(platform::write_ini_value(file, "info", "zmmulu", "C:\\Desktop\\"));
  ASSERT_TRUE(platform::write_ini_value(file, "info", "cdmulu", "C:\\Programs\\"));
  EXPECT_TRUE(platform::remove_ini_value(file, "info", "zmmulu"));
  EXPECT_EQ(read_ini(file, "zmmulu"), "<none>");
  EXPECT_EQ(read_ini(file, "cdmulu"), "C:\\Programs\\");
  // The key is already gone by now, and removing it again still reports success.
  EXPECT_TRUE(platform::remove_ini_value(file, "info", "zmmulu"));
}

}  // namespace
