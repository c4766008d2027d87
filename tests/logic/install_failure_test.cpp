// A failed install as a real process ends it (the failure driver): the failure message,
// shown by the UI thread with the window held open under it, then exit code 1; and 1,
// never 0, from a closing path that still runs once the failure is pending.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/started_process.h"

namespace {

const char kDriver[] = "C:\\test-programs\\failure_driver.exe";
const char kBoxFile[] = "C:\\logic-failure\\box.txt";

std::vector<std::string> recorded_lines() {
  const std::string text = test_support::read_file(kBoxFile).value_or("");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(InstallFailure, EveryWayOutOfAFailedInstallEndsWithCode1) {
  const std::vector<std::string> message = {"安装失败，请在官网询问客服具体原因",
                                            "8256",  // MB_TASKMODAL | MB_ICONINFORMATION
                                            "", "ui", "WM_CLOSE:held SC_CLOSE:held"};
  struct Case {
    const char* scenario;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"worker", message},
      // The last resort, with nobody to hand the failure to: the message all the same.
      {"worker-alone", {message[0], message[1], message[2], "other", "-"}},
      {"no-thread", message},
      // The message is on its way to the UI thread: the close ends the program first.
      {"close", {}},
      {"frame", {}},
  };
  test_support::make_folders("C:\\logic-failure");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    DeleteFileA(kBoxFile);
    ASSERT_FALSE(test_support::exists(kBoxFile));
    EXPECT_EQ(test_support::run("\"" + std::string(kDriver) + "\" " + c.scenario), 1u);
    EXPECT_EQ(recorded_lines(), c.boxes);
  }
}

}  // namespace
