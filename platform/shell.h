// Shell services of the run time: special folders and starting programs.
#pragma once

#include "platform/bytes.h"
#include "platform/handles.h"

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

// Starts a program shown normally: CreateProcessA(application, command_line, no handles
// inherited, no flags, STARTF_USESHOWWINDOW with SW_SHOWNORMAL). `application` "" passes
// NULL, so that Windows takes the program from the command line (searching for it when
// that is no full path); otherwise exactly that file is started, with no search. Then waits
// until the new program waits for input with none pending, at most 1000 ms
// (WaitForInputIdle), never for its end. Returns the new process, its thread's handle
// closed, so that the caller can wait for its end later; an empty handle when
// CreateProcessA fails.
unique_process launch_program(const Text& application, const Text& command_line);

}  // namespace platform
