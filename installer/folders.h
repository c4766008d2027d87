// The folder test as the install worker calls it.
#pragma once

#include "platform/bytes.h"

namespace installer {

using platform::ByteSet;
using platform::Text;

// True when `path` names an existing folder: path_is_directory_w on its wide text. False
// for a file, for nothing and for "".
bool directory_exists(const Text& path);

// PathIsDirectoryW on the terminated wide text `wide` (the null address when empty); true
// only when it returns FILE_ATTRIBUTE_DIRECTORY.
bool path_is_directory_w(ByteSet& wide);

}  // namespace installer
