// What the end-to-end test reads back from inside the sandbox, through Windows itself
// rather than through any code of the installer. Texts go to standard output in UTF-8, one
// per line.
//
//   e2e_probe link LINK            the link's target and working folder (IShellLinkW)
//   e2e_probe value KEY NAME OUT   HKLM\KEY's value NAME: its type number on standard
//                                  output, its data in the file OUT (a text in UTF-8
//                                  without its terminating zero, other types as stored)
//   e2e_probe names KEY            the names of HKLM\KEY's values, sorted
//   e2e_probe folder CSIDL         the folder SHGetFolderPathW reports for the code
//   e2e_probe temp                 HKCU\Environment TEMP, expanded
//   e2e_probe running NAME         every process with that executable name: its id and
//                                  its image path, one process a line
//   e2e_probe end NAME             ends every process with that executable name; prints
//                                  how many it ended
//   e2e_probe window TITLE         the top-level window of that text: "enabled" or
//                                  "disabled"
//   e2e_probe close TITLE          asks that window to close as another program can (the
//                                  taskbar, a tool): sends WM_CLOSE, then WM_SYSCOMMAND with
//                                  SC_CLOSE; after each has been handled, a line "WM_CLOSE"
//                                  or "SC_CLOSE", a blank and the window's state: "enabled",
//                                  "disabled" or "gone" ("unanswered" when it did not handle
//                                  the message within 30 s)
// Exit code 0 on success, 1 when what was asked for is not there, 2 on a usage error.
#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/processes.h"

namespace {

void out(const std::string& bytes) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

void line(const std::wstring& w) { out(utf8(w) + "\n"); }

int link(const wchar_t* path) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  int result = 1;
  IShellLinkW* shell_link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&shell_link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(path, STGM_READ))) {
        wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {};
        shell_link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        shell_link->GetWorkingDirectory(folder, MAX_PATH);
        line(target);
        line(folder);
        result = 0;
      }
      file->Release();
    }
    shell_link->Release();
  }
  CoUninitialize();
  return result;
}

int value(const wchar_t* key_name, const wchar_t* name, const wchar_t* out_path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  DWORD type = 0, size = 0;
  LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size + 2);
  if (status == ERROR_SUCCESS)
    status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return 1;
  data.resize(size);
  std::string bytes(data.begin(), data.end());
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / 2);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    bytes = utf8(text);
  }
  HANDLE file = CreateFileW(out_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  out(std::to_string(type) + "\n");
  return 0;
}

int names(const wchar_t* key_name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  std::vector<std::wstring> found;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD size = 256;
    if (RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    found.emplace_back(name, size);
  }
  RegCloseKey(key);
  std::sort(found.begin(), found.end());
  for (const std::wstring& name : found) line(name);
  return 0;
}

int folder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return 1;
  line(path);
  return 0;
}

int temp() {
  wchar_t raw[MAX_PATH] = {};
  DWORD size = sizeof raw;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"TEMP",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, raw,
                   &size) != ERROR_SUCCESS)
    return 1;
  wchar_t expanded[MAX_PATH] = {};
  ExpandEnvironmentStringsW(raw, expanded, MAX_PATH);
  line(expanded);
  return 0;
}

int running(const wchar_t* name) {
  for (DWORD id : test_support::process_ids(test_support::narrow(name))) {
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process != nullptr) {
      QueryFullProcessImageNameW(process, 0, image, &size);
      CloseHandle(process);
    }
    line(std::to_wstring(id) + L" " + image);
  }
  return 0;
}

int end(const wchar_t* name) {
  int ended = 0;
  for (DWORD id : test_support::process_ids(test_support::narrow(name))) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (process == nullptr) continue;
    if (TerminateProcess(process, 0) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0)
      ++ended;
    CloseHandle(process);
  }
  out(std::to_string(ended) + "\n");
  return 0;
}

std::wstring window_state(HWND window) {
  if (!IsWindow(window)) return L"gone";
  return IsWindowEnabled(window) ? L"enabled" : L"disabled";
}

int window(const wchar_t* title) {
  const HWND found = FindWindowW(nullptr, title);
  if (found == nullptr) return 1;
  line(window_state(found));
  return 0;
}

int close(const wchar_t* title) {
  const HWND found = FindWindowW(nullptr, title);
  if (found == nullptr) return 1;
  struct Way {
    const wchar_t* name;
    UINT msg;
    WPARAM wp;
  };
  const Way ways[] = {{L"WM_CLOSE", WM_CLOSE, 0}, {L"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE}};
  for (const Way& way : ways) {
    // Sent, not posted: when the call returns the window has handled the request, so the
    // state read next is its answer.
    DWORD_PTR result = 0;
    const bool answered =
        SendMessageTimeoutW(found, way.msg, way.wp, 0, SMTO_NORMAL, 30000, &result) != 0 ||
        !IsWindow(found);
    line(std::wstring(way.name) + L" " + (answered ? window_state(found) : L"unanswered"));
  }
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"link" && argc == 3) return link(argv[2]);
  if (command == L"value" && argc == 5) return value(argv[2], argv[3], argv[4]);
  if (command == L"names" && argc == 3) return names(argv[2]);
  if (command == L"folder" && argc == 3) return folder(_wtoi(argv[2]));
  if (command == L"temp" && argc == 2) return temp();
  if (command == L"running" && argc == 3) return running(argv[2]);
  if (command == L"end" && argc == 3) return end(argv[2]);
  if (command == L"window" && argc == 3) return window(argv[2]);
  if (command == L"close" && argc == 3) return close(argv[2]);
  return 2;
}
