// The pieces of the finish (finish_install, installer/finish.h) that stand alone: the
// temporary files' paths, the hand-over INI and the checked shortcut program file, and
// the start of a program, plain first and elevated when Windows refuses.
#pragma once

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"
#include "platform/wide_path.h"

namespace installer {

using platform::Text;

// Built anew from the temporary folder on every call; "" when Windows reports none, so
// that an empty folder never turns into a path relative to the current folder.
Text handover_ini_path();           // temporary folder + "MorvaniZandor.ini"
Text shortcut_program_file_path();  // temporary folder + "Tarvelo_Shortcut.exe"

// The bytes of the hand-over INI as the profile functions would leave them in a new file:
// "[info]", then one "key=value" line per key, each ending in CR LF, in this order:
// mainname, azmulu, xzmulu, zmmulu (only with `desktop_wanted`), cdmulu, azdmulu. Code
// page 936. Nothing when a folder that goes into it (the programs folder, the desktop
// folder when wanted) is reported empty by Windows.
std::optional<Text> handover_ini_content(bool desktop_wanted);

// Writes the hand-over INI fresh (platform/fresh_file.h) with the content above, the
// desktop wanted when " 创建桌面快捷方式" reads ticked. The held handle: while it is open no
// other program can write, replace or delete the file, and the shortcut program can still
// read it. Empty when the temporary folder is unknown, a folder is missing, or the name
// cannot be replaced (a file of that name held open, a folder of that name); then no INI
// of ours is left behind.
platform::unique_file write_handover_ini();

// Writes shortcut_tool_image() fresh to the program file, then opens it again for reading
// and deletion, sharing reading only (a program can be started from it, nobody else can
// write, replace or delete it), and checks through that handle that it holds exactly those
// bytes. That handle when all of it succeeded; empty otherwise (nothing may then be
// started). A link planted in the name's place between the write and the check is opened
// as a link and fails the check.
platform::unique_file write_verified_shortcut_program();

using platform::held_file_path;

// The path the shortcut program is started under: held_file_path(file) with the separator
// before the file's name doubled (the form the program sees in its command line), in code
// page 936. Empty when Windows gives no path, or when the path does not fit within
// MAX_PATH or holds a character that code page 936 lacks: such a path could name another
// file.
Text held_program_start_path(HANDLE file);

// Starts the program file at `path` (a full path) with no arguments, its path quoted on the
// command line, shown normally, and returns once it waits for input or a second after its
// start (platform::launch_program); with `by_image` the path is handed over as the image
// as well, so that Windows searches for nothing. When Windows refuses that start, asks the
// shell to start the same path elevated (run_elevated), without a wait. The process of a
// plain start, so that the caller can wait for its end later; an empty handle after the
// shell's start (the shell gives no process here), when neither start happened, and for an
// empty path, which starts nothing at all (to the shell "" is the installer's own file).
platform::unique_process start_program(const Text& path, bool by_image);

}  // namespace installer
