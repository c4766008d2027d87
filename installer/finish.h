// The pieces of the finish (finish_install, installer/handlers.h) that stand alone: the
// temporary files' paths, the hand-over INI and the checked shortcut program file.
#pragma once

#include "platform/bytes.h"
#include "platform/handles.h"

namespace installer {

using platform::Text;

// Built anew from the temporary folder on every call.
Text handover_ini_path();           // temporary folder + "MorvaniZandor.ini"
Text shortcut_program_file_path();  // temporary folder + "Tarvelo_Shortcut.exe"
// The same file with a doubled separator before its name: the form the program is
// started under (and sees in its command line).
Text shortcut_program_start_path();

// Writes section "info" of the hand-over INI, key by key: mainname, azmulu, xzmulu,
// zmmulu (the desktop folder, only when " 创建桌面快捷方式" reads ticked; otherwise a key of
// that name left from an earlier run is removed), cdmulu, azdmulu. Other keys of the file
// stay. Results are not tested.
void write_handover_ini();

// Writes shortcut_tool_image() to the program file and opens it again for reading with
// read sharing only, checking that it holds exactly those bytes. The open handle (which
// keeps others from writing, replacing or deleting the file until it is closed) when all
// of that succeeded; an empty handle otherwise (nothing may then be started from it).
platform::unique_file write_verified_shortcut_program();

}  // namespace installer
