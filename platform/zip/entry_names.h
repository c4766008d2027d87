// Turning an archive entry's name into a place inside the target folder.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bytes.h"

namespace platform::zip {

struct EntryPlace {
  Text relative_path;  // segments joined with "\", never empty, never leaving the folder
  bool is_folder;      // the name ended in "/" or "\"
};

// The entry's place below the target folder, or nothing when the name would land
// anywhere else or nowhere: an empty name, a leading "/" or "\" (an absolute path or a
// UNC name), a ":" (a drive letter, or a stream of a file), a segment made only of dots
// and blanks ("..", and the forms Windows trims to it), or a segment that Windows takes for
// a device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9, in any letter case, alone or
// with any extension ("nul.txt", "Com1 .log"). The name is GBK bytes; "/" and
// "\" both separate segments; empty segments are dropped.
std::optional<EntryPlace> entry_place(std::string_view name);

}  // namespace platform::zip
