// Finding a running process by its executable name, ending a process, and enabling a
// privilege in a process's access token. Every Windows call goes through the declared
// table; each call opens what it needs and closes it before it returns, and keeps no state.
#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace installer {

using platform::Text;

// A process id; 0 stands for no process (as a result: nothing found or the call failed;
// as an argument: the calling process).
using ProcessId = std::uint32_t;

// The id of the first process, in the order the process snapshot lists them, whose whole
// executable file name (no folder) equals `exe_name`; letter case is ignored unless
// `case_sensitive` is true. 0 when none matches or the snapshot cannot be taken. A name
// without its extension matches nothing. Each call takes a fresh snapshot.
ProcessId find_process(const Text& exe_name, bool case_sensitive = false);

// Ends the first process that find_process(exe_name, case_sensitive) finds, with exit
// code 0, without waiting for it to end. Nonzero when TerminateProcess succeeded; 0 when no
// process matches (nothing is ended) or it cannot be opened. Ends at most one process per
// call.
int kill_process_by_name(const Text& exe_name, bool case_sensitive = false);

// TerminateProcess(process, 0) for `target_process_id`; 0 means the calling process, and
// then the call does not come back (the process ends with exit code 0). Nonzero on
// success; 0 when the process cannot be opened (no handle is left open) or termination
// fails.
int terminate_process(ProcessId target_process_id = 0);

// Enables `privilege_name` (omitted or "" = "SeDebugPrivilege") in the access token of
// `target_process_id` (0 = the calling process). Returns AdjustTokenPrivileges's result:
// nonzero when the call ran, also when the token does not hold the privilege and nothing
// was enabled; 0 when the process or its token cannot be opened (no handle is left open).
// The privilege is never disabled again.
int enable_privilege(ProcessId target_process_id = 0, const Text& privilege_name = Text());

// enable_privilege(target_process_id, "SeDebugPrivilege").
int enable_debug_privilege(ProcessId target_process_id = 0);

}  // namespace installer
