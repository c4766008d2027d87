// Starting a program through the shell with the verb "runas" (administrator rights), with
// an optional bounded wait after which the program is ended.
#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace installer {

using platform::ByteSet;
using platform::Text;

// shell_execute_runas_w on the wide texts of `path` and `parameters` ("" = none). True
// when the shell accepted the request, false when it refused (no such file, elevation
// declined). "" as path starts the installer's own file.
bool run_elevated(const Text& path, const Text& parameters = Text(), std::int32_t wait_ms = 0);

// ShellExecuteExW with verb "runas", no owner, no directory, SW_SHOWDEFAULT and
// SEE_MASK_NOASYNC | SEE_MASK_UNICODE; `wide_path` and `wide_parameters` are terminated
// wide texts or empty (empty path: current directory + "\" + own_exe_name(); empty
// parameters: NULL). With `wait_ms` above 0 SEE_MASK_NOCLOSEPROCESS is added and, when the
// shell gives a process, the call waits up to `wait_ms` for it and ends it with exit code
// 0 when it still runs; the handle is closed. 0 or less: no wait at all. True when
// ShellExecuteExW succeeded.
bool shell_execute_runas_w(const ByteSet& wide_path, const ByteSet& wide_parameters,
                           std::int32_t wait_ms);

// The current directory as a terminated wide text (2 x units + 2 bytes); empty when
// Windows gives none.
ByteSet current_directory_w();

}  // namespace installer
