#include "platform/zip/archive_stream.h"

namespace platform::zip {

namespace {
ArchiveStream& self(voidpf stream) { return *static_cast<ArchiveStream*>(stream); }
}  // namespace

zlib_filefunc64_def ArchiveStream::functions() {
  zlib_filefunc64_def table{};
  table.zopen64_file = &ArchiveStream::open;
  table.zread_file = &ArchiveStream::read;
  table.zwrite_file = &ArchiveStream::write;
  table.ztell64_file = &ArchiveStream::tell;
  table.zseek64_file = &ArchiveStream::seek;
  table.zclose_file = &ArchiveStream::close;
  table.zerror_file = &ArchiveStream::error;
  table.opaque = this;
  return table;
}

voidpf ArchiveStream::open(voidpf opaque, const void*, int mode) {
  // Reading is all the unit ever asks for.
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return opaque;
}

uLong ArchiveStream::read(voidpf, voidpf stream, void* buffer, uLong size) {
  DWORD got = 0;
  if (!::ReadFile(self(stream).file_, buffer, size, &got, nullptr)) {
    self(stream).failed_ = true;
    return 0;
  }
  return got;
}

uLong ArchiveStream::write(voidpf, voidpf stream, const void*, uLong) {
  self(stream).failed_ = true;
  return 0;
}

ZPOS64_T ArchiveStream::tell(voidpf, voidpf stream) {
  LARGE_INTEGER zero{};
  LARGE_INTEGER position{};
  if (!::SetFilePointerEx(self(stream).file_, zero, &position, FILE_CURRENT)) {
    self(stream).failed_ = true;
    return static_cast<ZPOS64_T>(-1);
  }
  return static_cast<ZPOS64_T>(position.QuadPart);
}

long ArchiveStream::seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  DWORD method = FILE_BEGIN;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      method = FILE_BEGIN;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      method = FILE_CURRENT;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      method = FILE_END;
      break;
    default:
      return -1;
  }
  LARGE_INTEGER distance{};
  distance.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(self(stream).file_, distance, nullptr, method)) {
    self(stream).failed_ = true;
    return -1;
  }
  return 0;
}

int ArchiveStream::close(voidpf, voidpf) { return 0; }  // the owner closes the handle

int ArchiveStream::error(voidpf, voidpf stream) { return self(stream).failed_ ? 1 : 0; }

}  // namespace platform::zip
