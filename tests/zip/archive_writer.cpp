#include "archive_writer.h"

#include <windows.h>
#include <zip.h>

#include <fstream>
#include <iterator>

namespace zip_fixture {

bool write_archive(const std::string& path, const std::vector<Entry>& entries) {
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) return false;
  bool ok = true;
  for (const Entry& entry : entries) {
    zip_fileinfo info{};
    const int method = entry.deflate ? Z_DEFLATED : 0;
    ok = ok && zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, method, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
    if (ok && !entry.data.empty()) {
      ok = zipWriteInFileInZip(archive, entry.data.data(),
                               static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    }
    ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
  }
  return zipClose(archive, nullptr) == ZIP_OK && ok;
}

bool damage_bytes(const std::string& path, const std::string& data) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto at = bytes.find(data);
  if (at == std::string::npos) return false;
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace zip_fixture
