#include "installer/folders.h"

#include <windows.h>

#include "installer/text_bridge.h"
#include "platform/declared.h"

namespace installer {

bool directory_exists(const Text& path) {
  ByteSet wide = to_utf16(path);
  return path_is_directory_w(wide);
}

bool path_is_directory_w(ByteSet& wide) {
  auto* chars = static_cast<LPCWSTR>(byteset_data_pointer_or_null(wide));
  return declared::PathIsDirectoryW(chars) == FILE_ATTRIBUTE_DIRECTORY;
}

}  // namespace installer
