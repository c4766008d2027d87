// Tarvelo_Shortcut.exe: makes the product's shortcuts from the hand-over file that the setup
// program writes just before it starts this program (and removes once we have ended, or
// after 15 s at the most):
//   - on the desktop, only when "zmmulu" names the desktop folder: a link named for the
//     product ("mainname") to the product ("azmulu");
//   - in the Start-menu programs folder ("cdmulu"): a folder named for the product holding a
//     link to the product and one to its uninstaller ("xzmulu").
// Every link works in the install folder ("azdmulu") and shows the product's icon.
// The setup program runs elevated and so do we, but nothing here needs more than the user's
// own rights: all of the work runs under a restricted copy of our token, and only the
// user's own desktop and programs folders are accepted.
// The file is read first, before anything else: the setup program waits for us only so long.
// Nothing is shown; when the file, a key or a folder is missing or foreign the program makes
// nothing and ends with a nonzero code, and a failure half-way takes back what this run made.
#include <windows.h>
// after windows.h, which they need
#include <objbase.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/plain_folder.h"
#include "shortcut/exit_codes.h"
#include "shortcut/handover_ini.h"
#include "shortcut/own_folders.h"
#include "shortcut/restricted_token.h"
#include "shortcut/shell_link.h"

namespace shortcut {
namespace {

struct Handover {
  std::wstring product_name;            // mainname
  std::wstring product;                 // azmulu
  std::wstring uninstaller;             // xzmulu
  std::optional<std::wstring> desktop;  // zmmulu
  std::wstring programs;                // cdmulu
  std::wstring install_dir;             // azdmulu
};

// The product name becomes a file and folder name: it must be one plain name.
bool usable_as_name(const std::wstring& name) {
  if (name.empty() || name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos) return false;
  for (wchar_t c : name)
    if (c < 0x20) return false;
  // Windows drops trailing dots and blanks, so such a name would not be the one asked for.
  return name.back() != L'.' && name.back() != L' ';
}

std::wstring child(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
  return folder + L'\\' + name;
}

int read_handover(Handover& out) {
  const std::wstring path = handover_ini_path();
  if (path.empty()) return kNoHandoverFile;
  const std::optional<Section> info = read_ini_section(path, "info");
  if (!info) return kNoHandoverFile;
  const auto get = [&](const char* key, std::wstring& value) {
    const auto it = info->find(key);
    if (it == info->end() || it->second.empty()) return false;
    value = it->second;
    return true;
  };
  if (!get("mainname", out.product_name) || !get("azmulu", out.product) ||
      !get("xzmulu", out.uninstaller) || !get("cdmulu", out.programs) ||
      !get("azdmulu", out.install_dir))
    return kMissingKey;
  if (!usable_as_name(out.product_name)) return kMissingKey;
  std::wstring desktop;
  if (get("zmmulu", desktop)) out.desktop = desktop;
  // Links go only into the user's own folders, whatever the file says.
  if (!is_same_folder(out.programs, own_programs_folder())) return kForeignFolder;
  if (out.desktop && !is_same_folder(*out.desktop, own_desktop_folder())) return kForeignFolder;
  return kDone;
}

// What this run made where nothing was before, taken back when a later link fails. A link
// that replaced one of an earlier run, and a menu folder that was already there, are not
// ours to remove.
class Undo {
 public:
  ~Undo() {
    if (committed_) return;
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) DeleteFileW(it->c_str());
    if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
  }
  void file(const std::wstring& path) { files_.push_back(path); }
  void folder(const std::wstring& path) { folder_ = path; }
  void commit() { committed_ = true; }

 private:
  std::vector<std::wstring> files_;
  std::wstring folder_;
  bool committed_ = false;
};

int make_links(const Handover& h) {
  if (!platform::is_folder(h.programs) || (h.desktop && !platform::is_folder(*h.desktop)))
    return kMissingFolder;

  const LinkSpec product{h.product, h.install_dir, h.product};
  const LinkSpec uninstaller{h.uninstaller, h.install_dir, h.product};
  const std::wstring link_name = h.product_name + L".lnk";

  Undo undo;
  const std::wstring menu_folder = child(h.programs, h.product_name);
  if (CreateDirectoryW(menu_folder.c_str(), nullptr)) {
    undo.folder(menu_folder);
  } else if (!platform::is_plain_folder(menu_folder)) {
    // A file or a folder link of that name (which would put our links elsewhere), or a
    // folder we may not create.
    return kLinkFailed;
  }
  struct Planned {
    std::wstring path;
    const LinkSpec* spec;
  };
  std::vector<Planned> planned = {
      {child(menu_folder, link_name), &product},
      {child(menu_folder, L"卸载" + link_name), &uninstaller},
  };
  if (h.desktop) planned.push_back({child(*h.desktop, link_name), &product});
  for (const Planned& p : planned) {
    const LinkWritten written = write_shell_link(p.path, *p.spec);
    if (written == LinkWritten::kFailed) return kLinkFailed;
    if (written == LinkWritten::kNew) undo.file(p.path);
  }
  undo.commit();
  return kDone;
}

int run() {
  // Everything from the hand-over's read on runs with no more than the user's rights.
  const platform::unique_handle token = make_restricted_token();
  if (!token) return kNoRestrictedRights;
  const Impersonation restricted(token.get());
  if (!restricted.active()) return kNoRestrictedRights;

  Handover handover;
  if (const int code = read_handover(handover); code != kDone) return code;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    return kLinkFailed;
  const int code = make_links(handover);
  CoUninitialize();
  return code;
}

}  // namespace
}  // namespace shortcut

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return shortcut::run(); }
