// The only folders the shortcut program makes links in: the desktop and the Start-menu
// programs folder of the user it runs for, as Windows reports them now. A hand-over that
// names any other folder is not followed.
#pragma once

#include <string>

namespace shortcut {

// The user's own desktop folder (CSIDL_DESKTOPDIRECTORY) / Start-menu programs folder
// (CSIDL_PROGRAMS), without a trailing "\"; empty when Windows gives none.
std::wstring own_desktop_folder();
std::wstring own_programs_folder();

// True when `path` names the folder `own`: equal without regard to letter case, a single
// trailing "\" on either ignored. Never true for an empty `own` or `path`.
bool is_same_folder(const std::wstring& path, const std::wstring& own);

}  // namespace shortcut
