#include "platform/same_bytes.h"

#include <algorithm>

namespace platform {

bool same_bytes(HANDLE file, ByteView expected) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size) ||
      static_cast<ULONGLONG>(size.QuadPart) != static_cast<ULONGLONG>(expected.size())) {
    return false;
  }
  ByteSet buffer(64 * 1024);
  std::size_t offset = 0;
  while (offset < expected.size()) {
    const DWORD want = static_cast<DWORD>(std::min(buffer.size(), expected.size() - offset));
    DWORD got = 0;
    if (!::ReadFile(file, buffer.data(), want, &got, nullptr) || got != want) return false;
    if (!std::equal(buffer.begin(), buffer.begin() + got, expected.begin() + offset)) return false;
    offset += got;
  }
  return true;
}

}  // namespace platform
