#include "installer/drives.h"

#include <windows.h>

#include "platform/com.h"
#include "platform/declared.h"

namespace installer {

namespace {

// 26 roots of four bytes and the closing zero need 105; the buffer has room to spare.
constexpr DWORD kDriveStringsSize = 255;
constexpr std::uint8_t kZeroByte[1] = {0};

}  // namespace

int list_drive_letters(std::vector<Text>& array) {
  platform::ByteSet buffer = platform::blank_byteset(kDriveStringsSize);
  const DWORD length =
      declared::GetLogicalDriveStringsA(kDriveStringsSize, reinterpret_cast<char*>(buffer.data()));
  if (length == 0) return 0;

  // "C:\<0>D:\<0>" (the closing zero is not counted): one piece per root, none empty.
  const auto pieces = platform::split_byteset(platform::byteset_left(buffer, length), kZeroByte);
  array.clear();
  for (const auto& piece : pieces)
    array.push_back(platform::text_left(platform::to_text(piece), 1));
  return static_cast<int>(pieces.size());
}

int drive_type(const Text& letter) {
  // The UI thread already has OLE; this only raises and lowers its count.
  declared::CoInitialize(nullptr);
  int result = 0;
  {
    platform::ComObject file_system;
    if (platform::com_create(file_system, "scripting.FileSystemObject")) {
      platform::ComObject drive =
          platform::com_call_object(file_system, "GetDrive", letter + ":\\");
      result = static_cast<int>(platform::com_call_number(drive, "DriveType"));
      platform::com_release(drive);
      platform::com_release(file_system);
    }
  }
  declared::CoUninitialize();
  return result;
}

}  // namespace installer
