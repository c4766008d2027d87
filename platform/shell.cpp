#include "platform/shell.h"

#include <shlobj.h>
#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/gbk_path.h"
#include "platform/handles.h"

namespace platform {

namespace {

Text folder_text(const char* path) {
  Text folder = path;
  if (folder.empty()) return folder;
  if (!gbk::ends_with_backslash(folder)) folder += '\\';
  return folder;
}

Text shell_folder(int csidl) {
  char path[MAX_PATH + 1] = {};
  if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return {};
  return folder_text(path);
}

// Asked in UTF-16 and turned into the ANSI code page without best-fit replacements: a
// folder whose name that code page cannot hold would otherwise come back as another name
// ("?" or a look-alike letter), which may be a folder of somebody else's making.
Text temporary_folder() {
  wchar_t wide[MAX_PATH + 1] = {};
  const DWORD units = ::GetTempPathW(MAX_PATH + 1, wide);
  if (units == 0 || units > MAX_PATH) return {};
  const std::optional<Text> path = narrow_exactly(std::wstring_view(wide, units), CP_ACP);
  if (!path || path->size() > MAX_PATH - 1) return {};
  return folder_text(path->c_str());
}

}  // namespace

Text special_folder(int code) {
  switch (code) {
    case kFolderTemporary:
      return temporary_folder();
    case kFolderDesktop:
      return shell_folder(CSIDL_DESKTOPDIRECTORY);
    case kFolderPrograms:
      return shell_folder(CSIDL_PROGRAMS);
    default:
      return {};
  }
}

unique_process launch_program(const Text& application, const Text& command_line) {
  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessA(application.empty() ? nullptr : application.c_str(), line.data(),
                        nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return {};
  }
  unique_process process(started.hProcess);
  unique_handle thread(started.hThread);
  ::WaitForInputIdle(process.get(), 1000);
  return process;
}

}  // namespace platform
