#include "platform/write_all.h"

namespace platform {

bool write_all(HANDLE file, ByteView bytes) {
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    // One call takes a DWORD count; a gigabyte at a time stays far below it.
    const DWORD ask = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    if (!::WriteFile(file, next, ask, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

}  // namespace platform
