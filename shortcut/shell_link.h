// Shell links (.lnk files) made with the shell's own link object.
#pragma once

#include <string>

namespace shortcut {

struct LinkSpec {
  std::wstring target;       // the program the link starts
  std::wstring working_dir;  // its working folder
  std::wstring icon;         // the file whose first icon the link shows
};

// Writes the link file `link_path` (replacing one of that name) through IShellLinkW and
// IPersistFile. COM must be initialised on the calling thread. False when the shell's link
// object cannot be made or the file cannot be saved; then no file of that name is left by
// this call.
bool write_shell_link(const std::wstring& link_path, const LinkSpec& spec);

}  // namespace shortcut
