#include "installer/elevated_launch.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "installer/text_bridge.h"
#include "platform/app.h"
#include "platform/declared.h"
#include "platform/handles.h"

namespace installer {

static_assert(sizeof(SHELLEXECUTEINFOW) == 60, "the shell's request record of 32-bit Windows");

namespace {
constexpr ULONG kMaskNoWait = SEE_MASK_NOASYNC | SEE_MASK_UNICODE;  // 0x4100
constexpr ULONG kMaskWait = kMaskNoWait | SEE_MASK_NOCLOSEPROCESS;  // 0x4140
constexpr int kShowDefault = 10;                                    // SW_SHOWDEFAULT

// The installer's own file: the current directory, "\" and the file name, one zero unit
// at the end.
ByteSet own_file_w() {
  ByteSet directory = utf16_cut_at_nul(current_directory_w());
  Text name = "\\";
  name += platform::own_exe_name();
  return platform::join(directory, to_utf16(name));
}
}  // namespace

bool run_elevated(const Text& path, const Text& parameters, std::int32_t wait_ms) {
  return shell_execute_runas_w(to_utf16(path), to_utf16(parameters), wait_ms);
}

bool shell_execute_runas_w(const ByteSet& wide_path, const ByteSet& wide_parameters,
                           std::int32_t wait_ms) {
  ByteSet file = wide_path.empty() ? own_file_w() : wide_path;
  ByteSet parameters = wide_parameters;
  ByteSet verb = to_utf16("runas");

  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = wait_ms > 0 ? kMaskWait : kMaskNoWait;
  request.hwnd = nullptr;
  request.lpVerb = static_cast<LPCWSTR>(byteset_data_pointer_or_null(verb));
  request.lpFile = static_cast<LPCWSTR>(byteset_data_pointer_or_null(file));
  request.lpParameters = static_cast<LPCWSTR>(byteset_data_pointer_or_null(parameters));
  request.lpDirectory = nullptr;
  request.nShow = kShowDefault;

  if (!declared::ShellExecuteExW(&request)) return false;

  if (request.hProcess != nullptr) {
    platform::unique_process process(request.hProcess);
    if (declared::WaitForSingleObject(process.get(), static_cast<DWORD>(wait_ms)) == WAIT_TIMEOUT) {
      declared::TerminateProcess(process.get(), 0);
    }
  }
  return true;
}

ByteSet current_directory_w() {
  const DWORD units = declared::GetCurrentDirectoryW(0, nullptr);
  if (static_cast<std::int32_t>(units) <= 0) return ByteSet();
  ByteSet buffer = platform::blank_byteset(2 * static_cast<std::int64_t>(units));
  declared::GetCurrentDirectoryW(units, static_cast<LPWSTR>(byteset_data_pointer_or_null(buffer)));
  return buffer;
}

}  // namespace installer
