// Shell links (.lnk files) made with the shell's own link object.
#pragma once

#include <string>

namespace shortcut {

struct LinkSpec {
  std::wstring target;       // the program the link starts
  std::wstring working_dir;  // its working folder
  std::wstring icon;         // the file whose first icon the link shows
};

enum class LinkWritten {
  kFailed,    // nothing of this call is left; whatever bore the name is untouched
  kNew,       // the name was free: the link is ours alone
  kReplaced,  // the name was taken (by a file or a link) and now holds our link
};

// Writes the link through IShellLinkW and IPersistFile into a new file of its own beside
// `link_path` and renames that over `link_path`, so that a file or link already bearing
// the name is replaced as itself, never written through. COM must be initialised on the
// calling thread.
LinkWritten write_shell_link(const std::wstring& link_path, const LinkSpec& spec);

}  // namespace shortcut
