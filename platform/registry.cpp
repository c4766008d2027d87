#include "platform/registry.h"

#include <windows.h>

#include "platform/gbk_path.h"
#include "platform/handles.h"

namespace platform {

namespace {

HKEY root_key(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
      return HKEY_USERS;
  }
  return nullptr;
}

bool write_value(RegistryRoot root, const Text& path, DWORD type, const BYTE* data,
                 std::size_t size) {
  const HKEY base = root_key(root);
  if (base == nullptr) return false;
  const std::size_t split = gbk::last_backslash(path);
  const Text key_path = split == Text::npos ? Text() : path.substr(0, split);
  const Text value_name = split == Text::npos ? path : path.substr(split + 1);

  unique_hkey key;
  if (::RegOpenKeyExA(base, key_path.c_str(), 0, KEY_WRITE, key.put()) != ERROR_SUCCESS &&
      ::RegCreateKeyA(base, key_path.c_str(), key.put()) != ERROR_SUCCESS) {
    return false;
  }
  return ::RegSetValueExA(key.get(), value_name.c_str(), 0, type, data, static_cast<DWORD>(size)) ==
         ERROR_SUCCESS;
}

}  // namespace

bool write_registry_value(RegistryRoot root, const Text& path, const Text& value) {
  // The text's bytes and one NUL, as REG_SZ is stored.
  return write_value(root, path, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     value.size() + 1);
}

bool write_registry_value(RegistryRoot root, const Text& path, ByteView value) {
  return write_value(root, path, REG_BINARY, value.data(), value.size());
}

}  // namespace platform
