// A new file under a name nobody has taken. Where other programs may plant a file or a
// link under any name they can guess, a file of ours is first created under a name of its
// own (CREATE_NEW: nothing that exists is ever opened, a planted link included) and only
// then written or put in its final place.
#pragma once

#include <windows.h>

#include <string>

#include "platform/handles.h"

namespace platform {

// A file made by create_file_under_fresh_name: its handle and the name it was made under.
struct FreshlyNamedFile {
  unique_file file;
  std::wstring name;
};

// Creates a new file named `path` followed by "~" and eight hex digits (CREATE_NEW,
// FILE_ATTRIBUTE_NORMAL), opened with `access` and shared with `share`. The digits mix the
// process, the time, a count of this process's calls and the attempt; when the name is
// taken the next is tried, 16 names at the most. Both empty when every name tried was taken
// or at the first other failure (a missing folder, no right to write there), with the
// last-error code of the failed CreateFileW.
FreshlyNamedFile create_file_under_fresh_name(const std::wstring& path, DWORD access, DWORD share);

}  // namespace platform
