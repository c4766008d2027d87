#include "platform/fresh_name.h"

#include <atomic>
#include <utility>

namespace platform {

namespace {

// "~" and eight hex digits, spelled out here: printf's machinery is larger than the rest.
std::wstring fresh_suffix(unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned mix = (::GetCurrentProcessId() << 16) ^ ::GetTickCount() ^
                       (counter.fetch_add(1) * 0x9E3779B9u) ^ attempt;
  std::wstring suffix = L"~";
  for (int shift = 28; shift >= 0; shift -= 4) suffix += L"0123456789abcdef"[(mix >> shift) & 0xF];
  return suffix;
}

}  // namespace

FreshlyNamedFile create_file_under_fresh_name(const std::wstring& path, DWORD access, DWORD share) {
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    std::wstring name = path + fresh_suffix(attempt);
    unique_file file(::CreateFileW(name.c_str(), access, share, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return {std::move(file), std::move(name)};
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

}  // namespace platform
