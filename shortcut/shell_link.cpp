#include "shortcut/shell_link.h"

#include <windows.h>
// after windows.h, which they need
#include <objidl.h>
#include <shlobj.h>

namespace shortcut {

namespace {

// Owns one COM interface pointer.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  void** put() { return reinterpret_cast<void**>(&p_); }

 private:
  T* p_ = nullptr;
};

}  // namespace

bool write_shell_link(const std::wstring& link_path, const LinkSpec& spec) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.put())))
    return false;
  if (FAILED(link->SetPath(spec.target.c_str())) ||
      FAILED(link->SetWorkingDirectory(spec.working_dir.c_str())) ||
      FAILED(link->SetIconLocation(spec.icon.c_str(), 0)))
    return false;
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put()))) return false;
  if (FAILED(file->Save(link_path.c_str(), TRUE))) {
    DeleteFileW(link_path.c_str());  // a save that broke off may have left part of a file
    return false;
  }
  return true;
}

}  // namespace shortcut
