// Start-up of the setup program. Starts each program in turn, measures the time from
// CreateProcess to the first paint of its first window, and reads the process's private
// memory and working set at that moment; then ends it. Programs:
//   win32     a bare Win32 window of the same size (the floor of any window here)
//   gdi+      a plain window that starts GDI+ and draws the setup window's texts in the
//             same faces (the yardstick of the setup program's first paint)
//   bare      the setup program without its constants
//   full      with constants of the product's real sizes (synthetic content)
//   full-512  the same with the linker's default file alignment (constants read in at load)
//   setup     TarveloSetup.exe as built, with the stand-in payload
// Prints the median of several interleaved runs of each, full against bare, setup against
// the GDI+ window, and the sizes of the shipped programs. Ends with code 1, and says so,
// when a program measured nothing.
//
//   startup_bench.exe [RUNS]
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
  double ms = 0;
  double private_kb = 0;    // PrivateUsage; Wine reports 0 for another process
  double committed_kb = 0;  // committed private regions, by walking the address space
  double working_set_kb = 0;
  bool ok = false;
};

struct Build {
  const char* label;
  const wchar_t* path;
  std::vector<Sample> samples;
};

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK find_window(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

double now_ms() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Committed private memory by walking the process's address space. Under Wine an image
// section read in at load still shows as MEM_IMAGE here; only the working set shows it.
double committed_private_kb(HANDLE process) {
  double total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr;
       VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    if (region.RegionSize == 0) break;
  }
  return total / 1024.0;
}

// The window counts as painted once it is visible, its thread answers a message, and it has
// no update region left (its first WM_PAINT has been handled).
Sample measure(const wchar_t* path) {
  Sample s;
  std::wstring command = L"\"" + std::wstring(path) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = now_ms();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %ls: error %lu\n", path, GetLastError());
    return s;
  }
  const double deadline = start + 30000;
  while (now_ms() < deadline) {
    Search search{process.dwProcessId, nullptr};
    EnumWindows(find_window, reinterpret_cast<LPARAM>(&search));
    DWORD_PTR result = 0;
    if (search.found &&
        SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result) &&
        !GetUpdateRect(search.found, nullptr, FALSE)) {
      s.ms = now_ms() - start;
      PROCESS_MEMORY_COUNTERS_EX memory{};
      memory.cb = sizeof memory;
      if (GetProcessMemoryInfo(process.hProcess,
                               reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                               sizeof memory)) {
        s.private_kb = memory.PrivateUsage / 1024.0;
        s.committed_kb = committed_private_kb(process.hProcess);
        s.working_set_kb = memory.WorkingSetSize / 1024.0;
        s.ok = true;
      }
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "%ls ended before it showed a window\n", path);
      break;
    }
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return s;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::vector<double> field(const Build& b, double Sample::*member) {
  std::vector<double> v;
  for (const Sample& s : b.samples)
    if (s.ok) v.push_back(s.*member);
  return v;
}

// The size of a file in bytes; -1 when it cannot be had.
long long file_size(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

int main(int argc, char** argv) {
  // Other work on the machine shifts single runs by tens of milliseconds: enough runs that
  // the medians hold still.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::vector<Build> builds = {
      {"win32", L"C:\\test-programs\\bench\\win32_window.exe", {}},
      {"gdi+", L"C:\\test-programs\\bench\\gdiplus_window.exe", {}},
      {"bare", L"C:\\test-programs\\bench\\setup_bare.exe", {}},
      {"full", L"C:\\test-programs\\bench\\setup_full.exe", {}},
      {"full-512", L"C:\\test-programs\\bench\\setup_full_512.exe", {}},
      {"setup", L"C:\\test-programs\\bench\\TarveloSetup.exe", {}},
  };
  enum { kWin32, kGdiplus, kBare, kFull, kFull512, kSetup };
  measure(builds[kBare].path);  // warm-up: the first Wine process after a pause pays extra
  for (int run = 0; run < runs; ++run)
    for (Build& b : builds) b.samples.push_back(measure(b.path));

  std::printf("%-9s %4s %15s %13s %15s %13s\n", "build", "runs", "to first paint", "PrivateUsage",
              "private commit", "working set");
  for (const Build& b : builds) {
    std::printf("%-9s %4zu %12.1f ms %10.0f KB %12.0f KB %10.0f KB\n", b.label,
                field(b, &Sample::ms).size(), median(field(b, &Sample::ms)),
                median(field(b, &Sample::private_kb)), median(field(b, &Sample::committed_kb)),
                median(field(b, &Sample::working_set_kb)));
  }
  const auto ms = [&](int which) { return median(field(builds[which], &Sample::ms)); };
  const auto diff = [&](double Sample::*member) {
    return median(field(builds[kFull], member)) - median(field(builds[kBare], member));
  };
  // Where PrivateUsage is not reported (Wine), the working set is the figure that shows a
  // section read in at load (see full-512).
  const bool reported = median(field(builds[kBare], &Sample::private_kb)) > 0;
  bool measured = true;
  for (const Build& b : builds) {
    if (field(b, &Sample::ms).empty()) {
      std::printf("startup_bench: %s measured nothing (no window of it was painted)\n", b.label);
      measured = false;
    }
  }
  if (measured) {
    std::printf("full / bare: time %.2f x (target <= 1.20); %s %+.0f KB (target <= +1024 KB)\n",
                ms(kFull) / ms(kBare),
                reported ? "PrivateUsage" : "working set (no PrivateUsage reported)",
                diff(reported ? &Sample::private_kb : &Sample::working_set_kb));
    std::printf(
        "setup / gdi+ window: first paint %.2f x (target <= 1.30); "
        "gdi+ / win32 window %.2f x\n",
        ms(kSetup) / ms(kGdiplus), ms(kGdiplus) / ms(kWin32));
  }

  struct Size {
    const char* label;
    const wchar_t* path;
    long long limit;  // 0: no target
  };
  const Size sizes[] = {
      {"TarveloSetup.exe", L"C:\\test-programs\\bench\\TarveloSetup.exe", 0},
      {"without its constants", L"C:\\test-programs\\bench\\setup_bare.exe", 600 * 1024},
      {"Tarvelo_Shortcut.exe", L"C:\\test-programs\\bench\\Tarvelo_Shortcut.exe", 150 * 1024},
  };
  for (const Size& size : sizes) {
    const long long bytes = file_size(size.path);
    if (bytes < 0) {
      std::printf("startup_bench: no size of %ls\n", size.path);
      measured = false;
      continue;
    }
    std::printf("size %-22s %9lld bytes (%.0f KB)", size.label, bytes, bytes / 1024.0);
    if (size.limit > 0) std::printf(" (target <= %lld KB)", size.limit / 1024);
    std::printf("\n");
  }
  return measured ? 0 : 1;
}
