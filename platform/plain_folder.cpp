#include "platform/plain_folder.h"

namespace platform {

bool is_folder_attributes(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_plain_folder_attributes(DWORD attributes) {
  return is_folder_attributes(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool is_folder(const std::string& path) {
  return is_folder_attributes(::GetFileAttributesA(path.c_str()));
}

bool is_folder(const std::wstring& path) {
  return is_folder_attributes(::GetFileAttributesW(path.c_str()));
}

bool is_plain_folder(const std::string& path) {
  return is_plain_folder_attributes(::GetFileAttributesA(path.c_str()));
}

bool is_plain_folder(const std::wstring& path) {
  return is_plain_folder_attributes(::GetFileAttributesW(path.c_str()));
}

}  // namespace platform
