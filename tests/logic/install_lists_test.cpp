// The install's fixed lists, watched through the Windows functions the installer declares
// while the real steps run: the product's programs it stops, in their order and with the
// pauses between them, and the places where it looks for earlier installs, in their order,
// on every drive Wine lists. The expected lists are written out here as the product's
// earlier setups left them, not taken from the installer's own tables.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "earlier_installs.h"
#include "install_fixture.h"
#include "installer/install_worker.h"
#include "platform/declared.h"
#include "tests/support/files.h"
#include "tests/support/started_process.h"

namespace {

using test_support::exists;
using test_support::make_folders;

// What the steps asked Windows for, in order, on the thread that runs them. The processes
// and waits: "find" for each process snapshot, "end NAME" for each process ended (named as
// this test started it), "wait MS" for each timed wait. The folders: each path whose
// folder was looked for.
std::vector<std::string> g_processes_and_waits;
std::vector<std::string> g_folders_sought;
DWORD g_thread = 0;
std::map<DWORD, std::string> g_started;  // process id -> the name it was started under
std::map<HANDLE, DWORD> g_opened;        // process handle -> process id

decltype(&::CreateToolhelp32Snapshot) real_snapshot;
decltype(&::OpenProcess) real_open_process;
decltype(&::TerminateProcess) real_terminate;
decltype(&::SetWaitableTimer) real_set_timer;
BOOL(WINAPI* real_is_directory)(LPCWSTR);

bool watched() { return GetCurrentThreadId() == g_thread; }

HANDLE WINAPI watched_snapshot(DWORD flags, DWORD id) {
  if (watched()) g_processes_and_waits.push_back("find");
  return real_snapshot(flags, id);
}
HANDLE WINAPI watched_open_process(DWORD access, BOOL inherit, DWORD id) {
  HANDLE process = real_open_process(access, inherit, id);
  if (watched() && process != nullptr) g_opened[process] = id;
  return process;
}
BOOL WINAPI watched_terminate(HANDLE process, UINT code) {
  if (watched()) {
    const auto id = g_opened.find(process);
    const auto name = id == g_opened.end() ? g_started.end() : g_started.find(id->second);
    g_processes_and_waits.push_back("end " +
                                    (name == g_started.end() ? std::string("?") : name->second));
  }
  return real_terminate(process, code);
}
BOOL WINAPI watched_set_timer(HANDLE timer, const LARGE_INTEGER* due, LONG period,
                              PTIMERAPCROUTINE routine, LPVOID argument, BOOL resume) {
  // A due time below zero counts 100-nanosecond steps from now.
  if (watched()) g_processes_and_waits.push_back("wait " + std::to_string(-due->QuadPart / 10000));
  return real_set_timer(timer, due, period, routine, argument, resume);
}
BOOL WINAPI watched_is_directory(LPCWSTR path) {
  if (watched()) {
    char gbk[1024] = {};
    WideCharToMultiByte(936, 0, path, -1, gbk, sizeof gbk, nullptr, nullptr);
    g_folders_sought.push_back(gbk);
  }
  return real_is_directory(path);
}

class InstallLists : public logic_test::InstallWindowTest {
 protected:
  // The watching functions forward to the real ones from the moment they are in place.
  InstallLists() {
    real_snapshot = snapshot_.original();
    real_open_process = open_process_.original();
    real_terminate = terminate_.original();
    real_set_timer = set_timer_.original();
    real_is_directory = is_directory_.original();
  }
  void SetUp() override {
    InstallWindowTest::SetUp();
    test_support::remove_tree(kBase);
    make_folders(kBase);
    installer::install_dir = kBase + "\\Tarvelo";
    g_processes_and_waits.clear();
    g_folders_sought.clear();
    g_started.clear();
    g_opened.clear();
    g_thread = GetCurrentThreadId();
  }
  const std::string kBase = "D:\\logic-lists";
  declared::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> snapshot_{
      declared::CreateToolhelp32Snapshot, watched_snapshot};
  declared::ScopedOverride<decltype(&::OpenProcess)> open_process_{declared::OpenProcess,
                                                                   watched_open_process};
  declared::ScopedOverride<decltype(&::TerminateProcess)> terminate_{declared::TerminateProcess,
                                                                     watched_terminate};
  declared::ScopedOverride<decltype(&::SetWaitableTimer)> set_timer_{declared::SetWaitableTimer,
                                                                     watched_set_timer};
  declared::ScopedOverride<BOOL(WINAPI*)(LPCWSTR)> is_directory_{declared::PathIsDirectoryW,
                                                                 watched_is_directory};
};

TEST_F(InstallLists, TheProductsProgramsAreStoppedInTheirOrderWithTheirPauses) {
  // The stops, each with the pause after it (0: none).
  const struct {
    const char* name;
    int pause_ms;
  } stops[] = {
      {"Tarvelo加速器.exe", 0}, {"Tarvelo.exe", 0},  {"Tarvelo.exe", 0},
      {"Pendrik.exe", 50},      {"Pendrik.exe", 50}, {"Pendrik.exe", 0},
      {"Sorvik.exe", 10},       {"Quentar.exe", 10}, {"Lumbra.exe", 400},
  };
  // One running copy for every stop, so that each stop ends one.
  std::vector<test_support::Started> running;
  for (const auto& stop : stops) {
    const std::string path = kBase + "\\" + stop.name;
    CopyFileA("C:\\test-programs\\wait_until_killed.exe", path.c_str(), TRUE);
    running.push_back(test_support::start("\"" + path + "\""));
    ASSERT_TRUE(running.back().running()) << stop.name;
    g_started[running.back().id] = stop.name;
  }
  std::vector<std::string> expected;
  for (const auto& stop : stops) {
    expected.push_back("find");
    expected.push_back(std::string("end ") + stop.name);
    if (stop.pause_ms > 0) expected.push_back("wait " + std::to_string(stop.pause_ms));
  }
  expected.push_back("wait 500");  // after the unpack, before the archive is deleted

  logic_test::BoxRecorder boxes;
  EXPECT_TRUE(installer::install_steps());
  EXPECT_EQ(g_processes_and_waits, expected);
  for (auto& copy : running) EXPECT_TRUE(copy.ends_within(10000)) << g_started[copy.id];
}

// The drive letters as Wine lists them, asked here without the installer's code.
std::vector<std::string> wine_drive_letters() {
  char roots[256] = {};
  const DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
  std::vector<std::string> letters;
  for (const char* root = roots; root < roots + length && *root; root += std::strlen(root) + 1)
    letters.push_back(std::string(1, root[0]));
  return letters;
}

TEST_F(InstallLists, EarlierInstallsAreSoughtAtTheFixedPlacesThenOnEveryDrive) {
  const std::vector<std::string> letters = wine_drive_letters();
  ASSERT_EQ(letters, (std::vector<std::string>{"C", "D"})) << "the sandbox's drives";
  std::vector<std::string> expected(std::begin(logic_test::kEarlierInstallPlaces),
                                    std::end(logic_test::kEarlierInstallPlaces));
  for (const std::string& letter : letters) {
    for (const char* suffix :
         {":\\Program Files (x86)\\Tarvelo", ":\\Program Files (x86)\\Tarvelo加速器", ":\\Tarvelo",
          ":\\Tarvelo加速器"}) {
      expected.push_back(letter + suffix);
    }
  }

  logic_test::BoxRecorder boxes;
  EXPECT_TRUE(installer::install_steps());
  EXPECT_EQ(g_folders_sought, expected);
}

DWORD WINAPI no_drive_strings(DWORD, LPSTR) { return 0; }

TEST_F(InstallLists, WithNoDriveListedTheFixedPlacesAreStillCleared) {
  for (const char* place : logic_test::kEarlierInstallPlaces) {
    test_support::remove_tree(std::string(place) + "\\sub");  // an earlier case may keep one
    make_folders(std::string(place) + "\\sub");
    ASSERT_TRUE(test_support::write_file(std::string(place) + "\\sub\\old.txt", "old"));
  }
  declared::ScopedOverride drives(declared::GetLogicalDriveStringsA, no_drive_strings);
  logic_test::BoxRecorder boxes;
  EXPECT_TRUE(installer::install_steps());
  for (const char* place : logic_test::kEarlierInstallPlaces) {
    EXPECT_FALSE(exists(std::string(place) + "\\sub")) << place;
  }
}

}  // namespace
