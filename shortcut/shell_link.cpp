#include "shortcut/shell_link.h"

#include <windows.h>
// after windows.h, which they need
#include <objidl.h>
#include <shlobj.h>

#include "platform/fresh_name.h"
#include "platform/handles.h"

namespace shortcut {

namespace {

// Takes a name beside `path` that nothing bore: CREATE_NEW opens nothing that exists, a
// planted link included. Empty when no such name could be had.
std::wstring reserve_fresh_name(const std::wstring& path) {
  return platform::create_file_under_fresh_name(path, GENERIC_WRITE, 0).name;
}

bool save_link(const std::wstring& path, const LinkSpec& spec) {
  platform::unique_com<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.put_void())))
    return false;
  if (FAILED(link->SetPath(spec.target.c_str())) ||
      FAILED(link->SetWorkingDirectory(spec.working_dir.c_str())) ||
      FAILED(link->SetIconLocation(spec.icon.c_str(), 0)))
    return false;
  platform::unique_com<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
  return SUCCEEDED(file->Save(path.c_str(), TRUE));
}

}  // namespace

LinkWritten write_shell_link(const std::wstring& link_path, const LinkSpec& spec) {
  const std::wstring fresh = reserve_fresh_name(link_path);
  if (fresh.empty()) return LinkWritten::kFailed;
  if (!save_link(fresh, spec)) {
    DeleteFileW(fresh.c_str());
    return LinkWritten::kFailed;
  }
  // Without replacing first: whether the name was free tells whether the link is ours to
  // take back.
  if (MoveFileExW(fresh.c_str(), link_path.c_str(), 0)) return LinkWritten::kNew;
  const DWORD taken = GetLastError();
  if ((taken == ERROR_ALREADY_EXISTS || taken == ERROR_FILE_EXISTS) &&
      MoveFileExW(fresh.c_str(), link_path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return LinkWritten::kReplaced;
  }
  DeleteFileW(fresh.c_str());
  return LinkWritten::kFailed;
}

}  // namespace shortcut
