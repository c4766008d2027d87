#include "test_support.h"

#include <shlobj.h>
#include <tlhelp32.h>

namespace logic_test {

std::optional<std::string> read_file(const std::string& path) {
  platform::unique_file f(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  if (!f) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

bool write_file(const std::string& path, const std::string& bytes) {
  platform::unique_file f(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!f) return false;
  DWORD written = 0;
  return WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void make_folders(const std::string& path) {
  for (std::size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  }
}

void remove_tree(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") remove_tree(path + "\\" + name);
      } while (FindNextFileA(find, &data));
      FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    RemoveDirectoryA(path.c_str());
  } else {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

std::string registry_temp_folder() {
  char raw[MAX_PATH] = {};
  DWORD size = sizeof raw;
  if (RegGetValueA(HKEY_CURRENT_USER, "Environment", "TEMP",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, raw,
                   &size) != ERROR_SUCCESS)
    return "";
  char expanded[MAX_PATH] = {};
  ExpandEnvironmentStringsA(raw, expanded, MAX_PATH);
  return std::string(expanded) + "\\";
}

std::string shell_folder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return std::string(path) + "\\";
}

int count_processes(const char* exe_name) {
  int count = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, exe_name) == 0) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

DWORD swap_by_another_program(const std::string& folder) {
  const DWORD code = run("C:\\test-programs\\swap_folder.exe \"" + folder + "\"");
  if (code == kSwapped) {
    RemoveDirectoryA(folder.c_str());
    MoveFileA((folder + "-away").c_str(), folder.c_str());
  }
  return code;
}

}  // namespace logic_test
