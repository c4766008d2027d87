// Shell services of the run time: special folders and starting programs.
#pragma once

#include "platform/bytes.h"

namespace platform {

// Special-folder codes.
inline constexpr int kFolderDesktop = 3;     // CSIDL_DESKTOPDIRECTORY (0x10)
inline constexpr int kFolderPrograms = 6;    // CSIDL_PROGRAMS (2)
inline constexpr int kFolderTemporary = 11;  // the temporary folder (GetTempPath)

// The folder's path, always ending in "\" (one appended when missing); "" when Windows
// gives no folder or the code is unknown. The temporary folder is also "" when its path is
// longer than MAX_PATH - 1 bytes, or when the ANSI code page cannot hold its name: never a
// shortened, replaced or relative path.
Text special_folder(int code);

// CreateProcessA(NULL, command_line, ..., STARTF_USESHOWWINDOW with SW_SHOWNORMAL).
// False when CreateProcessA fails. Otherwise waits WaitForInputIdle(process, 1000) (or,
// with `wait`, for the program's end), closes both handles and returns true.
bool launch_program(const Text& command_line, bool wait);

}  // namespace platform
