#include "shortcut/handover_ini.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace shortcut {

namespace {

constexpr DWORD kMaxIniBytes = 1 << 20;
constexpr unsigned kHandoverCodePage = platform::kGbkCodePage;

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Letter case is folded for ASCII letters only: the names are ASCII, and a lead byte of a
// double-byte character must never be altered.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::string> read_small_file(const std::wstring& path) {
  // The setup program holds the file for writing and deletion while we run, so that nobody
  // else can change it: we have to share both with it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> content;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart <= kMaxIniBytes) {
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (bytes.empty() ||
        (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
         read == bytes.size()))
      content = std::move(bytes);
  }
  CloseHandle(file);
  return content;
}

}  // namespace

std::wstring handover_ini_path() {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  DWORD n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  if (n == 0 || n >= buffer.size()) return {};
  std::wstring path(buffer.data(), n);
  if (path.back() != L'\\') path += L'\\';
  return path + L"MorvaniZandor.ini";
}

std::optional<Section> read_ini_section(const std::wstring& path, const std::string& name) {
  const std::optional<std::string> content = read_small_file(path);
  if (!content) return std::nullopt;
  const std::string wanted = lower_ascii(name);

  std::optional<Section> section;
  bool inside = false;
  std::string_view rest = *content;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (section) break;  // the first section of that name is the one Windows reads
      const std::size_t close = line.find(']');
      inside =
          close != std::string_view::npos && lower_ascii(trim(line.substr(1, close - 1))) == wanted;
      if (inside) section.emplace();
      continue;
    }
    if (!inside) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = lower_ascii(trim(line.substr(0, equals)));
    std::string_view value = trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (!key.empty()) section->emplace(key, platform::widen(value, kHandoverCodePage));
  }
  return section;
}

}  // namespace shortcut
