// minizip's file functions over an archive file that the ZIP unit has opened itself.
#pragma once

#include <ioapi.h>
#include <windows.h>

namespace platform::zip {

// Lets minizip read through one handle that its owner opened (shared for reading only)
// and keeps open: minizip's close leaves the handle alone. Seeks are 64-bit. The stream
// must outlive every minizip call on the archive.
class ArchiveStream {
 public:
  explicit ArchiveStream(HANDLE file) : file_(file) {}
  ArchiveStream(const ArchiveStream&) = delete;
  ArchiveStream& operator=(const ArchiveStream&) = delete;

  // The function table to hand to unzOpen2_64; the path passed there is not used.
  zlib_filefunc64_def functions();

 private:
  static voidpf open(voidpf opaque, const void* path, int mode);
  static uLong read(voidpf opaque, voidpf stream, void* buffer, uLong size);
  static uLong write(voidpf opaque, voidpf stream, const void* buffer, uLong size);
  static ZPOS64_T tell(voidpf opaque, voidpf stream);
  static long seek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
  static int close(voidpf opaque, voidpf stream);
  static int error(voidpf opaque, voidpf stream);

  HANDLE file_;
  bool failed_ = false;
};

}  // namespace platform::zip
